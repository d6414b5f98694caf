// Reading and writing a root's file (see store_location.h for where it is).
//
// Nothing is lost: every change takes the root's lock (flock on "<file>.lock", see TFileLock, so
// changes of several processes follow one another), reads the file as it is now, applies the change
// and writes the whole root to "<file>.new", flushed to disk, renamed over the file, the folder
// flushed too (ReplaceFileContents: a link is followed, the file's mode, owner and group kept). A
// kill or a crash at any moment leaves the old file or the new one. Readers take no lock: they
// see one whole version.
//
// A file that does not read as a registry file is never written over: it is renamed to
// "<file>.damaged-<UTC time>" (with "-2", "-3", ... when that exists). A read then raises
// ERegistryFileError naming the file, the reason and the new name, and the root reads as empty
// afterwards; a change starts a new file with what it changes, and succeeds.
#pragma once

#include <functional>

#include "platform/registry/reg_hive.h"
#include "platform/registry/root_keys.h"

namespace plat {

// The root's content; a missing file (or folder) is an empty root. Raises ERegistryException when
// the file exists but cannot be read, ERegistryFileError when it is damaged (moved aside first
// when the folder is writable).
TRegHive ReadRootFile(HKEY root);

// Applies change to the root's current content (an empty root when the file is missing, or damaged
// and moved aside) and stores the result, as described above. An exception from change, or one
// reading or writing the file, leaves the file as it was and passes to the caller
// (ERegistryException "Cannot write registry file "<file>": <reason>" for the system's errors).
// Returns what was stored.
TRegHive UpdateRootFile(HKEY root, const std::function<void(TRegHive&)>& change);

}  // namespace plat
