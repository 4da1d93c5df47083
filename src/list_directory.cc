#include "list_directory.h"

#include <algorithm>
#include <optional>

#include "base/real_path.h"
#include "directory.h"
#include "repo/git_context.h"
#include "repo/repository.h"
#include "table/entry_table.h"
#include "zone/local_zone.h"

namespace vornel {

Status listDirectory(const std::string& dir, const OutputStream& out,
                     const ListingEnvironment& environment) {
  Result<FileDescriptor> f = openDirectory(dir);
  if (!f.ok()) return withLead("Error opening directory:", f.error());
  Result<EntryList> files = readEntries(f.value(), dir);
  if (!files.ok()) return withLead("Error reading directory contents:", files.error());
  const std::vector<Entry>& entries = files.value().entries();

  // The column is as wide as the longest name in bytes; padding counts
  // characters, so names with multi-byte characters get extra spaces.
  size_t maxNameLen = 0;
  for (const Entry& entry : entries) maxNameLen = std::max(maxNameLen, entry.name.size());
  if (Status written = out.write(headerLine(maxNameLen)); !written.ok()) return written;

  // Read when the first date is formatted: an empty directory reads no zone.
  LocalZone zone(environment.tz);
  // A relative path git would read is taken from where the run began, as
  // the user meant it, by the kernel's own name for that directory: PWD may
  // spell it as /proc/self/cwd, which inside git names the repository.
  const GitContext git(environment.path, environment.inherited, f.value(), dir, currentDirectory);
  std::optional<RowFormatter> rows;
  for (const Entry& entry : entries) {
    // The state comes first: a failing query ends the listing before its row.
    Result<GitState> gitState = gitStateOf(f.value(), dir, entry, git);
    if (!gitState.ok()) return gitState.error();
    if (!rows) rows.emplace(out, maxNameLen, zone.get());
    if (Status written = out.write(rows->formRow(entry, gitState.value())); !written.ok()) {
      return written;
    }
  }
  return {};
}

}  // namespace vornel
