/*
 * Turns the two settings-file errors that LogInUser can throw into an error box naming the user,
 * and reports the outcome as true or false instead of an exception.
 */
#include "LoginSession.h"

#include "Prompt.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"

namespace {

void Explain(QWidget* parent, const TUser& user, const EBrelvaneError& error)
{
    Prompt::Error(parent, QStringLiteral("The settings of %1 cannot be read, so %1 cannot log in.\n\n%2")
                              .arg(user.UName, error.Message()));
}

} // namespace

bool LogInUserOrExplain(QWidget* parent, TUser& user)
{
    try {
        LogInUser(user);
        return true;
    } catch (const EXMLIOError& e) {
        Explain(parent, user, e);
    } catch (const EInvalidXMLFile& e) {
        Explain(parent, user, e);
    }
    // Reached only after one of the two caught errors; any other exception still passes to the
    // caller.
    return false;
}
