// A data folder behaves the same on disk and kept in memory: what is written is read back whole,
// a missing file is told from one that cannot be read, a failed write leaves the old bytes, every
// write gives the file a new identity, damaged files are kept aside under the same names, a log
// appended to sees its rotation as on disk, and the folder's lock has one holder.

#include "platform/file_store.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/data_folder_lock.h"

namespace platform {
namespace {

enum class Where { Disk, Memory };

class FileStoreTest : public ::testing::TestWithParam<Where> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-file-store-XXXXXX";
    if (GetParam() == Where::Disk) {
      dir_ = ::mkdtemp(pattern);
    } else {
      // A name no disk folder has: nothing may reach the disk under it.
      dir_ = std::filesystem::path("/tmp") /
             ("sugarfall-file-store-memory-" + std::to_string(::getpid()));
      KeepFolderInMemory(dir_);
    }
  }
  void TearDown() override {
    if (GetParam() == Where::Disk) {
      std::filesystem::remove_all(dir_);
    } else {
      DropFolderInMemory(dir_);
      EXPECT_FALSE(std::filesystem::exists(dir_)) << "a folder kept in memory reached the disk";
      EXPECT_FALSE(FileStoreFor(dir_).Exists(dir_ / "a.json"));
    }
  }
  FileStore& store() { return FileStoreFor(dir_); }
  std::string Bytes(const std::filesystem::path& path) {
    const FileRead read = ReadDataFile(path);
    return read.read() ? read.bytes
                       : "<" + std::string(read.missing() ? "missing" : "unreadable") + ">";
  }
  std::filesystem::path dir_;
};

TEST_P(FileStoreTest, WhatIsWrittenIsReadBackWholeAndAFailedWriteLeavesTheOldBytes) {
  const auto file = dir_ / "a.json";
  ASSERT_TRUE(WriteFileAtomically(file, "first, longer text"));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(Bytes(file), "second");
  // The folders a save needs are made.
  ASSERT_TRUE(WriteFileAtomically(dir_ / "more" / "deeper" / "b.dat", std::string("\0\1x", 3)));
  EXPECT_EQ(Bytes(dir_ / "more" / "deeper" / "b.dat"), std::string("\0\1x", 3));

  // Writes that cannot land: a folder where the file should be, a file where a folder should be.
  ASSERT_TRUE(store().MakeFolders(dir_ / "taken"));
  ASSERT_TRUE(WriteFileAtomically(dir_ / "taken" / "inside", "kept"));
  EXPECT_FALSE(WriteFileAtomically(dir_ / "taken", "new"));
  EXPECT_EQ(Bytes(dir_ / "taken" / "inside"), "kept");
  EXPECT_FALSE(WriteFileAtomically(file / "under-a-file", "new"));
  EXPECT_EQ(Bytes(file), "second");
}

TEST_P(FileStoreTest, AMissingFileIsToldFromOneThatCannotBeRead) {
  ASSERT_TRUE(WriteFileAtomically(dir_ / "a.json", "{}"));
  ASSERT_TRUE(store().MakeFolders(dir_ / "folder"));
  const struct {
    const char* name;
    FileRead::Status status;
  } cases[] = {
      {"a.json", FileRead::Status::Read},
      {"nothing.json", FileRead::Status::Missing},
      {"no-folder/nothing.json", FileRead::Status::Missing},
      {"a.json/nothing.json", FileRead::Status::Missing},  // under a file
      {"folder", FileRead::Status::Unreadable},            // not a regular file
  };
  for (const auto& c : cases) {
    const FileRead read = ReadDataFile(dir_ / c.name);
    EXPECT_EQ(read.status, c.status) << c.name;
    EXPECT_EQ(read.error.empty(), c.status == FileRead::Status::Read) << c.name;
    EXPECT_EQ(store().Exists(dir_ / c.name), c.status != FileRead::Status::Missing) << c.name;
  }
}

// Identities tell a kept save that the file is still the one it wrote.
TEST_P(FileStoreTest, EveryWriteGivesTheFileANewIdentityAndARenameKeepsIt) {
  const auto file = dir_ / "a.json";
  EXPECT_FALSE(store().IdentityOf(file));
  std::optional<FileIdentity> written;
  ASSERT_TRUE(store().Write(file, "A", &written));
  ASSERT_TRUE(written);
  EXPECT_EQ(store().IdentityOf(file), written);
  std::optional<FileIdentity> again;
  ASSERT_TRUE(store().Write(file, "A", &again));  // the very same bytes
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again == *written);
  std::string error;
  ASSERT_TRUE(store().Rename(file, dir_ / "b.json", error)) << error;
  EXPECT_FALSE(store().IdentityOf(file));
  EXPECT_EQ(store().IdentityOf(dir_ / "b.json"), again);
  EXPECT_FALSE(store().IdentityOf(dir_));  // a folder is no file

  // So a kept save skips only while the file is the one it wrote.
  SavedFile saved;
  ASSERT_TRUE(saved.Write(file, "A"));
  const auto first = store().IdentityOf(file);
  ASSERT_TRUE(saved.Write(file, "A"));
  EXPECT_EQ(store().IdentityOf(file), first);
  ASSERT_TRUE(WriteFileAtomically(file, "A"));  // another writer
  const auto other = store().IdentityOf(file);
  ASSERT_TRUE(saved.Write(file, "A"));
  EXPECT_FALSE(store().IdentityOf(file) == other);
}

TEST_P(FileStoreTest, DamagedFilesAreKeptAsideUnderNumberedNamesAndRemovedFilesAreGone) {
  const auto file = dir_ / "cookie.dat";
  for (const char* expected : {"cookie.dat.damaged", "cookie.dat.damaged-2"}) {
    ASSERT_TRUE(WriteFileAtomically(file, expected));
    EXPECT_EQ(KeepAside(file), dir_ / expected);
    EXPECT_EQ(Bytes(dir_ / expected), expected);
    EXPECT_EQ(Bytes(file), "<missing>");
  }
  EXPECT_TRUE(KeepAside(file).empty());  // nothing to keep

  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir_ / "sub" / "x", "x"));
  EXPECT_FALSE(store().Remove(dir_ / "sub", error));  // not empty
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(store().Remove(dir_ / "sub" / "x", error)) << error;
  EXPECT_TRUE(store().Remove(dir_ / "sub", error)) << error;
  EXPECT_TRUE(store().Remove(dir_ / "sub", error)) << error;  // already gone
  EXPECT_FALSE(store().Exists(dir_ / "sub"));
}

TEST_P(FileStoreTest, AnAppendedFileGrowsAtItsEndAndFollowsItsRename) {
  const auto log = dir_ / "log.jsonl";
  std::string error;
  auto file = store().OpenForAppend(log, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->size(), 0u);
  EXPECT_FALSE(file->LastByte());
  ASSERT_TRUE(file->Write("one\ntw", error)) << error;
  EXPECT_EQ(store().OpenForAppend(log, error)->LastByte(), 'w');  // a torn last line
  std::string renamed;
  ASSERT_TRUE(store().Rename(log, dir_ / "log.1.jsonl", renamed)) << renamed;
  ASSERT_TRUE(file->Write("o\n", error)) << error;
  file.reset();
  EXPECT_EQ(Bytes(dir_ / "log.1.jsonl"), "one\ntwo\n");

  file = store().OpenForAppend(dir_ / "log.1.jsonl", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->size(), 8u);
  EXPECT_EQ(file->LastByte(), '\n');
  EXPECT_FALSE(store().OpenForAppend(dir_ / "no-folder" / "log", error));
  EXPECT_FALSE(error.empty());
}

// One game per data folder: a second holder is refused until the first lets go.
TEST_P(FileStoreTest, TheFolderLockHasOneHolderAtATime) {
  {
    DataFolderLock first(dir_);
    ASSERT_TRUE(first.held()) << first.error();
    DataFolderLock second(dir_);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldByAnother()) << second.error();
  }
  DataFolderLock after(dir_);
  EXPECT_TRUE(after.held()) << after.error();
  DataFolderLock nowhere(dir_ / "no-folder");
  EXPECT_FALSE(nowhere.held());
  EXPECT_FALSE(nowhere.heldByAnother());
  EXPECT_FALSE(nowhere.error().empty());
}

INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, FileStoreTest,
                         ::testing::Values(Where::Disk, Where::Memory),
                         [](const ::testing::TestParamInfo<Where>& info) {
                           return info.param == Where::Disk ? "Disk" : "Memory";
                         });

}  // namespace
}  // namespace platform
