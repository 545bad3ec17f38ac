#pragma once

// Tells screen readers what our own widgets are: the picture a graphic, a message box's text static
// text. Qt knows the roles of its stock widgets only. Safe to call again.
void installAccessibleRoles();
