#pragma once
// Careful access to the files of the persistent data folder, which anyone on the machine may have
// tampered with: only regular files are opened (a FIFO would block an open for ever, a device
// would swallow the data), never without O_NONBLOCK, and a link is followed only when it stays in
// the folder of the file. Writes never go through a link: a replaced file is written under a fresh
// name made exclusively beside it, synced and renamed over it; an appended line is written whole
// or not at all. Every function is safe from any thread and returns why it failed ("" when not).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class DataFile {
 public:
  // Marks the fresh names that replaced files are written under, before the six random letters.
  static constexpr const char* kTemporaryMark = ".tmp-";

  enum class Status { Missing, Read, Refused, Failed };
  struct Contents {
    Status status = Status::Missing;
    std::string text;
    std::string why;  // for Refused and Failed
  };

  // Why `path` may not be used as a data file: a non-regular file, a link that leads out of the
  // file's folder or to nothing. "" for a regular file in the folder or no file at all.
  static std::string Refusal(const std::string& path);

  // The whole file when it is a regular file of at most `maxBytes`.
  static Contents Read(const std::string& path, size_t maxBytes);

  // Replaces `path` by `text` in one step: a crash leaves the old file or the new one.
  static std::string WriteReplacing(const std::string& path, std::string_view text);

  // Appends `line` (with its newline) whole: a failed or short write is taken back.
  static std::string AppendWhole(const std::string& path, std::string_view line);

  // Removes what a killed run left of its replacements in `folder`; only while no other run can
  // be writing there (the folder is locked).
  static void RemoveStaleTemporaries(const std::string& folder);

  // Syncs the folder holding `path`, so a rename in it reaches the disk.
  static void SyncFolderOf(const std::string& path);
};

}  // namespace engine
