#pragma once

class QCoreApplication;

// Installs Qt's own German translation, whatever the machine's locale, so that every dialog of the
// toolkit (file dialogs, standard buttons) speaks German. Returns false when it is not installed.
bool installGermanToolkitTranslation(QCoreApplication &app);
