/*
 * Converts a pixel between byte channels and hue, lightness and saturation. RGBToHLS takes
 * lightness and saturation from the largest and smallest channel, and hue from which channel is
 * largest. HLSToRGB rebuilds those two extremes and places the remaining channel between them.
 */
#include "imaging/hls.h"

#include "imaging/rounding.h"

// Each named value is stored as a float (that rounding decides results at halves); the
// difference max - min is a stored float as well.

float Maximum(float a, float b, float c) {
    if (a > b)
        return a > c ? a : c;
    return c > b ? c : b;
}

float Minimum(float a, float b, float c) {
    if (a < b)
        return a < c ? a : c;
    return c < b ? c : b;
}

void RGBToHLS(int R, int G, int B, float& H, float& S, float& L) {
    const float r = float(R / 255.0);
    const float g = float(G / 255.0);
    const float b = float(B / 255.0);
    const float max = Maximum(r, g, b);
    const float min = Minimum(r, g, b);
    L = float((double(max) + double(min)) / 2.0);
    // Greys leave here, since a zero difference would divide by zero in the hue below. HLSToRGB
    // recognises them by S being 0 and ignores H.
    if (max == min) {
        S = 0;
        H = 0;
        return;
    }
    if (L <= 0.5f)
        S = float((double(max) - double(min)) / (double(max) + double(min)));
    else
        S = float((double(max) - double(min)) / (2.0 - double(max) - double(min)));
    const float d = float(double(max) - double(min));
    // Red wins a tie for the maximum over green and blue, green over blue.
    if (r == max)
        H = float((double(g) - double(b)) / double(d));
    else if (g == max)
        H = float(2.0 + (double(b) - double(r)) / double(d));
    else
        H = float(4.0 + (double(r) - double(g)) / double(d));
}

void HLSToRGB(float H, float S, float L, int& R, int& G, int& B) {
    float r;
    float g;
    float b;
    if (S == 0) {
        r = g = b = L;
    } else {
        // m1 is the smallest channel and m2 the largest, with L halfway between. Pure red has H 0,
        // S 1, L 0.5, so m1 is 0, m2 is 1 and the result is 255, 0, 0.
        const float m1 = L <= 0.5f ? float((1.0 - double(S)) * double(L))
                                   : float(double(L) - (1.0 - double(L)) * double(S));
        const float m2 = float(2.0 * double(L) - double(m1));
        const double span = double(m2) - double(m1);
        const double h = H;
        // Red is largest and blue exceeds green. With m1 0, m2 1 and H -0.5, blue becomes 0.5.
        if (H < 0) {
            r = m2;
            g = m1;
            b = float(m1 - h * span);
        } else if (H < 1) {
            r = m2;
            g = float(m1 + h * span);
            b = m1;
        } else if (H < 2) {
            r = float(m1 - (h - 2.0) * span);
            g = m2;
            b = m1;
        } else if (H < 3) {
            r = m1;
            g = m2;
            b = float(m1 + (h - 2.0) * span);
        } else if (H < 4) {
            r = m1;
            g = float(m1 - (h - 4.0) * span);
            b = m2;
        } else {
            r = float(m1 + (h - 4.0) * span);
            g = m1;
            b = m2;
        }
    }
    // Nothing is clamped here; Lighten limits the values to a byte itself.
    R = roundHalfEven(double(r) * 255.0);
    G = roundHalfEven(double(g) * 255.0);
    B = roundHalfEven(double(b) * 255.0);
}
