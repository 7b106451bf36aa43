#pragma once

// A choice printed as the square character with a bold "X" inside it when chosen.

#include "reports/engine/Band.h"

namespace reports
{

inline const QString kMarkSquare = QStringLiteral("\u25A1");
inline const QString kMark = QStringLiteral("X");

struct MarkBox {
    reportengine::Label *box = nullptr;
    reportengine::Label *x = nullptr;
    // Empties the X, then marks it when chosen.
    void set(bool chosen) const;
    // The box, its X and its caption (when given) leave the page.
    void hide(reportengine::Label *caption) const;
};

// Adds the square at `left` so that its middle sits `middle` mm below the band's top, and the X
// centred on it. The square's ink is measured, because the square comes from a fallback font
// wherever the report font lacks it.
MarkBox addMarkBox(reportengine::Band *band, const QString &boxName, const QString &xName, double left,
                   double middle, double boxPoints, double xPoints);

} // namespace reports
