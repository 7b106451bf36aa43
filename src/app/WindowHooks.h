#pragma once

// Connects the main window's commands to the windows and commands built in the other folders.
// Called once by main() before the main window is created; tests of those windows call it too.
void installWindowHooks();
