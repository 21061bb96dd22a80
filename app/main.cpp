#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Brelvane"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brelvane"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
