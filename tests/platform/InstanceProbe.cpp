// A program that holds one data folder as the real program does, and says on its standard
// output what it found: "first" (then it runs, and says "asked" whenever a later start asks
// it to come forward) or "second reached" / "second unreached" (then it ends).
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QObject>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (!instance.first()) {
        std::puts(instance.askFirstToComeForward() ? "second reached" : "second unreached");
        return 0;
    }
    QObject::connect(&instance, &platform::SingleInstance::comeForwardAsked, [] {
        std::puts("asked");
        std::fflush(stdout);
    });
    std::puts("first");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
