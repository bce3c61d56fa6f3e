#pragma once

// The internal calls of the local and remote notifications, which the module's record registers.
void RegisterNotificationBindings();
