#pragma once

struct UIGameLinks;

// Registers the offer dialogs' templates and sends the wand button, once no wand is left, to
// the wand shop. A link a scene owner (a test) filled already is kept.
void LinkOffers(UIGameLinks& links);
