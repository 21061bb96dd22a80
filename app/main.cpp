// Brelvane: builds the application object and starts the program; start-up itself lives with
// the main window (shell/ui/mainwindow/Startup.h).
#include "shell/ui/mainwindow/BrelvaneApplication.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/Startup.h"

int main(int argc, char** argv)
{
    TBrelvaneApplication app(argc, argv);
    TStartup started = StartProgram(DefaultStartupOptions());
    if (!started.Program)
        return started.ExitCode;
    started.Program->MainForm().show();
    return app.exec();
}
