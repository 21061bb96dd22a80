// Brelvane: builds the application object, registers every subsystem's part of the program
// with the shell and starts it; start-up itself lives with the main window
// (shell/ui/mainwindow/Startup.h).
#include "ProgramParts.h"
#include "shell/ui/mainwindow/BrelvaneApplication.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/Startup.h"

int main(int argc, char** argv)
{
    TBrelvaneApplication app(argc, argv);
    RegisterProgramParts();
    TStartup started = StartProgram(DefaultStartupOptions());
    if (!started.Program)
        return started.ExitCode;
    started.Program->MainForm().show();
    return app.exec();
}
