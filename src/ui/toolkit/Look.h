// The program's own look: one style, one light palette and one font, whatever the desktop's
// theme, so every text stays legible and the message boxes keep one button order.
#pragma once

// Fusion with its light palette, the dialog buttons in the order of the program's origin
// (是 before 否, 确定 before 取消), and the application font set explicitly.
void ApplyProgramLook();
