#pragma once

// Registers every subsystem's part of the program with the shell: start-up checks, shipped
// files, module start-up, dictionaries, login and log-off steps, screens, status panels and
// calendar markers, each list in the order the subsystems build on each other. The program
// calls it once before start-up; calling it again does nothing.
void RegisterProgramParts();
