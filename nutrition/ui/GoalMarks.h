#pragma once

#include "nutrition/DietGoalStat.h"

#include <QPixmap>
#include <QString>

// The pictures beside a nutrition goal: a green tick when it was met, a red cross when it was
// missed and a grey dash when it cannot be judged. Drawn in code at any size (logical pixels,
// sharp at the screen's pixel ratio).
QPixmap GoalMarkPixmap(TGoalMark mark, int side, qreal pixelRatio = 1);
// What the mark says, for tool tips and plain text.
QString GoalMarkText(TGoalMark mark);
