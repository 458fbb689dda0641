#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillomar");
    QMainWindow window;
    window.setWindowTitle("Quillomar 3.0");
    window.show();
    return app.exec();
}
