#pragma once

// Registers the window fonts of the wine font package, which fontconfig does not search, so that
// "Tahoma" and "MS Sans Serif" lay out with their own metrics instead of a wider fallback.
void registerApplicationFonts();
