// What the black surface says while no level is on it: how to start.
#pragma once

#include <QStringList>

class QPainter;
class QRect;

// Draws the hint over the black surface: New, Open and the recent files while no file is open
// (fileopen false), Edit Levels once one is open but no level was chosen.
void drawemptyhint(QPainter& painter, const QRect& area, bool fileopen, const QStringList& recent);
