// vexlo: the game. Parses the command line and hands over to GameApp.
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    vexlo::app::AppOptions options;
    if (auto status = vexlo::app::ParseCommandLine(argc, argv, options)) return *status;
    try {
        vexlo::app::GameApp app(options);
        return app.Run();
    } catch (const std::exception& e) {
        std::cerr << "vexlo: " << e.what() << "\n";
        return 1;
    }
}
