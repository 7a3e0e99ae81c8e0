#pragma once

namespace halora::host {

// Sends standard output and error to the console of the process that started us, if any; with
// none and a debugger attached, to a new console. True when a console is attached.
bool attachParentConsole();

}  // namespace halora::host
