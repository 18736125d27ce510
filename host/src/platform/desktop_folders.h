#pragma once

namespace ondaro {

// The documents folder the desktop's own setting names (its user-dirs.dirs), or nothing.
const char* desktop_documents_folder();

}  // namespace ondaro
