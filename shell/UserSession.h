#pragma once

class TUser;

// The accounts-and-settings steps of logging in and off. The other subsystems' steps of the
// login sequence (meals, frequent foods, food logs, statistics store, energy model) follow
// LogInUser and precede LogOffUser.

// Makes `user` the current user and applies the settings of its CI.DAT. When the file cannot
// be read (EXMLIOError) or is damaged (EInvalidXMLFile) the error propagates, nobody is
// logged in and the settings are unchanged.
void LogInUser(TUser& user);

// For an account just created: makes it the current user and writes the current settings as
// its CI.DAT. When writing fails (EXMLIOError) nobody is logged in.
void LogInNewUser(TUser& user);

// Drops the user's settings copy (the settings keep their values) and logs nobody in.
void LogOffUser();
