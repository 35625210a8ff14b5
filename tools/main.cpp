// vexlo-tool: command-line tools over the level format and the solver. Each subcommand lives
// in its own class; this file only parses and dispatches.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "tools/CheckCommand.h"
#include "tools/GenerateCommand.h"
#include "tools/PackCommand.h"
#include "tools/SolveCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"vexlo-tool: level tools for vexlo"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("vexlo-tool ") + VEXLO_VERSION,
                         "Print the version and exit");
    vexlo::tools::SolveCommand solve(app);
    vexlo::tools::GenerateCommand generate(app);
    vexlo::tools::CheckCommand check(app);
    vexlo::tools::PackCommand pack(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version exit 0; every usage error exits 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        if (solve.Chosen()) return solve.Run();
        if (generate.Chosen()) return generate.Run();
        if (check.Chosen()) return check.Run();
        if (pack.Chosen()) return pack.Run();
    } catch (const std::exception& e) {  // out of memory on a giant input, say
        std::cerr << "vexlo-tool: " << e.what() << "\n";
    }
    return 2;
}
