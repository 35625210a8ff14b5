// Lays out the active children of a UI rectangle in pages of columns x rows equal cells, in
// sibling order: page p sits pageWidth to the right of page p - 1, each centred on the
// rectangle's centre at its own x, so a strip that slides by pageWidth shows one page at a time.
// A child taken out of the parent leaves the grid and one put back joins its end. Arranged when
// enabled, on Arrange(), and in LateUpdate only when a child or a setting changed (a level grid
// of a hundred parked tiles costs nothing at rest). Depends on RectTransform.
#pragma once

#include <array>

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/LayoutRecord.h"

namespace vexlo::flow {

class PagedGridLayout : public platform::Clonable<PagedGridLayout> {
  public:
    platform::Vector2 cellSize{120, 120};
    platform::Vector2 spacing{16, 16};
    int columns = 5;
    int rows = 5;
    float pageWidth = 720;

    int PerPage() const { return (columns > 0 ? columns : 1) * (rows > 0 ? rows : 1); }
    // Pages needed for `count` cells (at least one).
    int PagesFor(int count) const { return count <= 0 ? 1 : (count + PerPage() - 1) / PerPage(); }
    void Arrange();

  protected:
    void OnEnable() override { Arrange(); }
    // Places them again when a child or a setting changed, or a child was moved from its cell.
    void LateUpdate() override;

  private:
    std::array<float, 6> Settings() const {
        return {cellSize.x, cellSize.y, spacing.x, spacing.y, float(columns) * 1e4f + float(rows),
                pageWidth};
    }

    platform::LayoutRecord record_;
};

}  // namespace vexlo::flow
