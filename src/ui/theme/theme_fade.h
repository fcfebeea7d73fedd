// SPDX-License-Identifier: GPL-3.0-or-later
// Changes of the application palette as a short cross-fade instead of a jump.
#pragma once

#include <QPalette>

class QApplication;
class QVariantAnimation;

namespace hedgeloom {

// How long a change of the theme's colours takes.
inline constexpr int kThemeAnimationMs = 200;

// `from` and `to` mixed colour by colour, every role of every group: 0 gives `from`, 1 gives `to`.
QPalette blendPalettes(const QPalette& from, const QPalette& to, double t);

// Fades the application palette from the current one to `target` over kThemeAnimationMs; widgets
// repaint in the mixed colours as it runs and end in exactly `target`. A fade still running is
// stopped first. The animation belongs to the application and deletes itself when it ends; it is
// returned so that a caller can follow or drive it.
QVariantAnimation* fadePaletteTo(QApplication& app, const QPalette& target);

}  // namespace hedgeloom
