#pragma once
// The user's rights on the screen, as the host handed them to the session.

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Each flag is a denial: true when the session's value is 1.
Direitos LeDireitos();
