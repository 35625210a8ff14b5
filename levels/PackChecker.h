// The strict check of level packs against their PackBand: level count, each line a sound level
// (LevelValidator, main block in the exit row), the edge size, solvable, the optimal move count
// within the band, never falling along the pack, the tail rule, and no level equal to another
// or lying in another's cluster, across all packs checked together. A broken line is one fault
// naming pack, line and problem; the rest is still checked. Prints nothing. Depends on core/
// and levels/; sets SizeOneEdge for each solve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/PackBand.h"

namespace vexlo::levels {

class PackChecker {
  public:
    struct Fault {
        std::string pack;      // "vexlo/2"
        std::size_t line = 0;  // from 1; 0 for the pack as a whole
        std::string message;
        // "vexlo/2 line 6: pieces 1 and 3 overlap", or "vexlo/2: ..." for the whole pack.
        std::string Text() const;
    };

    struct Summary {
        PackBand band;
        std::size_t levels = 0;  // sound levels counted in the figures below
        std::int32_t minMoves = 0;
        double medianMoves = 0;
        std::int32_t maxMoves = 0;
        std::size_t minBlocks = 0;
        double medianBlocks = 0;
        std::size_t maxBlocks = 0;
        std::size_t faults = 0;
    };

    struct Report {
        std::vector<Summary> packs;
        std::vector<Fault> faults;
        bool Ok() const { return faults.empty(); }
        // One row per pack: levels, optimal moves and block counts (min, median, max), faults.
        std::string Table() const;
    };

    // A pack's text, or none when its resource could not be read.
    struct PackText {
        PackBand band;
        std::optional<std::string> text;
        std::string readError;  // why text is none
        std::string name;       // shown in faults instead of band.Name() when set
    };

    // Whether one more line may join a pack file: the line's own checks as Check makes them
    // (a sound level, main block in the exit row and clear of the exit edge, solvable, the
    // edge of the file's other levels) and no level of the file equal to it or sharing its
    // cluster. The file's own faults, its length and its move band are not its business.
    struct Addition {
        std::optional<std::string> refusal;  // why the line may not join
        std::size_t line = 0;                // the line it becomes, from 1
        std::int32_t moves = 0;              // its optimal move count, when accepted
    };
    static Addition CheckAddition(const std::string& packText, std::string_view line,
                                  const std::string& packName);
    // The pack text with the line appended as its last line (a line feed added where needed).
    static std::string Appended(const std::string& packText, std::string_view line);

    static Report Check(const std::vector<PackText>& packs);
    // Reads <assets>/vexlo/<index>.txt for each band.
    static Report CheckDirectory(const std::filesystem::path& assets,
                                 const std::vector<PackBand>& bands = PackBand::Shipped());
    // The file of a pack under an assets folder, as the game's text resources name it.
    static std::filesystem::path PackFile(const std::filesystem::path& assets,
                                          const PackBand& band);
};

}  // namespace vexlo::levels
