#pragma once

// One sign-in, timed inside a fresh process (the start-up benchmark runs it as a child of its
// own): the application in a window of the host's size on the display of DISPLAY, against the
// service of HALORA_SERVICE_URL. From the click on "Masuk" it times the shell, the home's
// contents, the first frame that shows them and the first frame with the covers in view, and
// prints them on one line that begins with "sign-in"; returns non-zero when it gets stuck.
int runSignInRound(int argc, char **argv);
