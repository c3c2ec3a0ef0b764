#pragma once

// Joins the platform layer to its neighbours: the notification reminders read the ad
// configuration's "notification" key once the configuration is ready.
void LinkPlatform();
