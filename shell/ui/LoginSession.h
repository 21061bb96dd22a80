#pragma once

class QWidget;
class TUser;

// Logs `user` in as far as accounts and settings go (see shell/UserSession.h). When the
// user's settings file cannot be read, says so and returns false: nobody is logged in, the
// settings and the file stay as they were.
bool LogInUserOrExplain(QWidget* parent, TUser& user);
