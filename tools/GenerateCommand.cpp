// The generate subcommand: options, excluded clusters, progress and output.
#include "tools/GenerateCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "files/AtomicFile.h"
#include "levels/ClusterLevel.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"

namespace vexlo::tools {

namespace {

// Turns the command line into generator options, adds the clusters to be avoided, runs the
// generator and writes its lines in one go at the end. Options are bound to members when the
// command is built, so Run only makes sense after parsing. Run checks the options before it reads
// the exclude files, and both before the search starts. Progress and errors go to standard error,
// which keeps standard output clean for the level lines.
constexpr const char* kName = "vexlo-tool generate: ";

std::string ProgressText(const levels::LevelGenerator::Progress& p) {
    std::ostringstream out;
    out << "generate: " << p.placements << " placements, " << p.explored << " clusters, " << p.found
        << "/" << p.wanted << " levels, " << static_cast<long long>(p.seconds) << " s";
    // What is still short is shown only while levels are wanted.
    if (!p.missing.empty() && p.found < p.wanted) {
        std::string missing = p.missing;
        // The text is held to 60 characters: one of 61 or more keeps its first 57 and gets three
        // dots.
        if (missing.size() > 60) missing = missing.substr(0, 57) + "...";
        out << ", short (moves:levels) " << missing;
    }
    return out.str();
}

}  // namespace

// CLI11 keeps references to these members and fills them during parsing, so this object must stay
// where it is until then. The defaults shown in the help are the values options_ holds at this
// point.
GenerateCommand::GenerateCommand(CLI::App& app) {
    command_ = app.add_subcommand("generate", "Generate levels within a band of move counts");
    levels::LevelGenerator::Options& o = options_;
    command_->add_option("--size", o.edge, "Edge size of the grid")
        ->check(CLI::Range(4, 8))
        ->capture_default_str();
    command_->add_option("--min-moves", o.minMoves, "Fewest optimal moves")->capture_default_str();
    command_->add_option("--max-moves", o.maxMoves, "Most optimal moves")->capture_default_str();
    command_->add_option("--min-blocks", o.minBlocks, "Fewest blocks, main block included")
        ->capture_default_str();
    command_->add_option("--max-blocks", o.maxBlocks, "Most blocks placed at random")
        ->capture_default_str();
    command_
        ->add_option("--count", o.count,
                     "Levels to make; their move counts spread evenly "
                     "over the band")
        ->capture_default_str();
    command_->add_option("--seed", o.seed, "Seed: the same seed gives the same levels")
        ->capture_default_str();
    command_->add_option("--threads", o.threads, "Worker threads (0: one per core)")
        ->capture_default_str();
    command_->add_option("--max-seconds", o.maxSeconds, "Give up after this long (0: never)")
        ->check(CLI::NonNegativeNumber);
    command_->add_option("--max-placements", o.maxPlacements,
                         "Give up after this many placements, climbs included (0: never)");
    command_
        ->add_option("--climb", o.climb,
                     "Hill-climb steps from each placement (0: placements only); finds "
                     "hard levels far sooner")
        ->capture_default_str();
    command_->add_option("--max-positions", o.maxPositions, "Skip clusters bigger than this")
        ->capture_default_str();
    command_->add_option("--exclude", excludeFiles_,
                         "Files of level lines whose clusters must not be used again");
    command_->add_flag("--keep-blocks", keepBlocks_,
                       "Keep blocks whose removal leaves the move count unchanged");
    command_->add_flag("--quiet", quiet_, "No progress line");
    command_->add_option("-o,--output", output_, "Write the lines to FILE instead of stdout");
}

// Stops at the first line it cannot use, because skipping it could let a cluster the user wanted
// excluded come back. Clusters added before a failure stay in options, and Run gives up in that
// case.
bool GenerateCommand::ReadExcludes(levels::LevelGenerator::Options& options) const {
    levels::ClusterLevel cluster;
    for (const std::string& file : excludeFiles_) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << kName << "cannot open " << file << ": " << std::strerror(errno) << "\n";
            return false;
        }
        std::size_t number = 0;
        for (std::string line; std::getline(in, line);) {
            // Blank lines are counted before they are skipped, so the number in a message matches
            // the line in the file.
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            const auto parsed = levels::LevelReader::Parse(line);
            // The level may only be read when parsing succeeded; otherwise the parser's own error
            // becomes the problem.
            std::optional<std::string> problem =
                parsed ? levels::LevelValidator::Check(*parsed.level, {.requireMainBlock = true})
                       : parsed.error;
            std::optional<levels::ClusterLevel::Facts> facts;
            if (!problem) {
                // A valid level can still be refused here, when Describe cannot encode its board.
                // Past the problem check below, facts is therefore set.
                facts = cluster.Describe(levels::LevelReader::GetBoardPuzzle(*parsed.level).board);
                if (!facts) problem = "level does not fit the generator's board encoding";
            }
            if (problem) {
                std::cerr << kName << file << " line " << number << ": " << *problem << "\n";
                return false;
            }
            // The id stands for the whole cluster, so excluding one level also bars the others
            // that share it.
            options.exclude.insert(facts->id);
        }
    }
    return true;
}

int GenerateCommand::Run() {
    // The work is done on a copy, so the excluded clusters and the prune setting do not change the
    // parsed options.
    levels::LevelGenerator::Options options = options_;
    // The flag says what to keep while the generator asks what to prune, hence the negation.
    options.prune = !keepBlocks_;
    if (const std::string problem = levels::LevelGenerator(options).Problem(); !problem.empty()) {
        std::cerr << kName << problem << "\n";
        return 2;
    }
    if (!ReadExcludes(options)) return 2;
    const bool tty = isatty(STDERR_FILENO) == 1;
    double lastLine = 0;
    // On a terminal one line is rewritten: the carriage return goes back to its start and the
    // escape sequence clears what a longer earlier text left behind. Elsewhere a line is printed
    // at least 10 seconds after the last one, or when all levels are found. With reports at 4, 12,
    // 21 and 23 seconds, those at 12 and 23 are printed.
    auto progress = [&](const levels::LevelGenerator::Progress& p) {
        if (quiet_) return;
        if (tty) {
            std::cerr << "\r" << ProgressText(p) << "\033[K" << std::flush;
        } else if (p.seconds - lastLine >= 10 || p.found == p.wanted) {
            lastLine = p.seconds;
            std::cerr << ProgressText(p) << "\n";
        }
    };
    const levels::LevelGenerator::Result result = levels::LevelGenerator(options).Run(progress);
    // The rewritten line has no line end yet, so the next message would otherwise continue on it.
    if (tty && !quiet_) std::cerr << "\n";
    if (!result.complete) {
        std::cerr << kName << result.message << "\n";
        return 1;
    }
    std::string text;
    for (const auto& level : result.levels) text += level.line + "\n";
    if (!quiet_) {
        std::cerr << "generate: " << result.levels.size() << " levels from " << result.placements
                  << " placements (" << result.explored << " clusters explored) in "
                  << result.seconds << " s\n";
    }
    if (output_.empty()) {
        std::cout << text << std::flush;
        // The flush comes before this test, so a failed write, such as on a full disk, shows in
        // the stream state and gives status 2.
        return std::cout ? 0 : 2;
    }
    files::AtomicFile::WriteOptions write;
    write.makeFolder = false;
    const files::WriteResult written = files::AtomicFile::Write(output_, text, write);
    if (!written.InPlace()) {
        std::cerr << kName << written.why << "\n";
        return 2;
    }
    // InPlace also holds for this status: the new file is there, but the run still ends with 2 so
    // that a script does not count on it lasting.
    if (written.status == files::WriteResult::Status::Unsynced) {
        std::cerr << kName << output_ << " is written, but " << written.why
                  << ": it may not survive a crash\n";
        return 2;
    }
    return 0;
}

}  // namespace vexlo::tools
