#pragma once
// Switching the active keyboard layout by its identifier ("00000419" is Russian).

#include <QString>

void ActivateKeyboardLayoutByName(const QString& name);
