// take-report FOLDER: reads FOLDER/host.log, the output of the example's host script, prints a short
// summary of the take, writes every key into FOLDER/keys.txt and the top view into FOLDER/top-view.png.
// Exits 1 when a step of the example did not hold or the log cannot be read, 2 for a wrong command line.

#include "TakeLog.h"
#include "TakeSummary.h"
#include "TopView.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <fstream>
#include <iostream>
#include <string>

using namespace tovrin::example;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: take-report FOLDER\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgumentCount = 1;
    const QGuiApplication application(qtArgumentCount, argv);
    const std::string folder = argv[1];

    std::ifstream in(folder + "/host.log");
    TakeLog log;
    std::string error;
    if (!in || !readTakeLog(in, log, error)) {
        std::cerr << "take-report: cannot read " << folder << "/host.log"
                  << (error.empty() ? "" : ": " + error) << "\n";
        return 1;
    }
    std::ofstream keys(folder + "/keys.txt");
    writeKeys(log, keys);
    if (!keys || !drawTopView(log).save(QString::fromStdString(folder + "/top-view.png"))) {
        std::cerr << "take-report: cannot write into " << folder << "\n";
        return 1;
    }
    const TakeSummary summary = summarize(log);
    printSummary(summary, folder, std::cout);
    if (!summary.allHeld()) {
        std::cerr << "take-report: a step of the example did not hold\n";
        return 1;
    }
    return 0;
}
