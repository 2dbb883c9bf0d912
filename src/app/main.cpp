#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Deduvuroz"));
    QApplication::setApplicationVersion(QStringLiteral(RIS_VERSION));
    return 0;
}
