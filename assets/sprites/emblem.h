// The Quillnest emblem: a quill standing in a woven nest.
#pragma once

#include <QPainter>
#include <QPointF>

namespace art {

// A feather from `nib` towards `tip`, `width` at its widest.
void paintquill(QPainter& p, QPointF nib, QPointF tip, double width);
// The emblem centred at c, `size` its overall width.
void paintemblem(QPainter& p, QPointF c, double size);
// The night-board backdrop shared by the menu screens.
void paintbackdrop(QPainter& p, int seed);

} // namespace art
