/*
 * Locks through the store that serves the path; the destructor is here because unique_ptr needs
 * FolderLock complete.
 */
#include "platform/data_folder_lock.h"

#include "platform/file_store.h"

namespace platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  lock_ = FileStoreFor(file).Lock(file, heldByAnother_, error_);
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace platform
