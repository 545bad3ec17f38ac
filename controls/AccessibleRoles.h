#pragma once

// Tells screen readers what our own widgets are: the slider one that runs its notifications, the picture a
// graphic, a message box an alert with static text, the form a window. Qt knows its stock widgets only.
// Safe to call again.
void installAccessibleRoles();
