#pragma once

// Colour conversion between red, green, blue (0..255) and hue, lightness, saturation.
// Hue is in sixths of the colour circle from red (red 0, yellow 1, ... magenta 5); RGBToHLS
// gives -1 <= H < 5. Every stored value is a float; each expression is evaluated in double
// precision from stored values.

void RGBToHLS(int R, int G, int B, float& H, float& S, float& L);
void HLSToRGB(float H, float S, float L, int& R, int& G, int& B);

float Maximum(float a, float b, float c);
float Minimum(float a, float b, float c);
