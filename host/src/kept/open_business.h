#pragma once

#include "business_file.h"
#include "business_link.h"
#include "business_store.h"
#include "file_lock.h"

#include <memory>
#include <optional>
#include <string>

namespace ondaro {

struct BusinessStore::OpenBusiness {
    std::string id;
    std::string path;
    // Declared before the writer, so that it is let go after the connection has closed.
    FileLock lock;
    std::unique_ptr<BusinessWriter> writer;
    std::optional<std::string> snapshot;  // until the page has fetched it
    std::optional<BusinessLink> link;     // as the file holds it, for a connected business
};

}  // namespace ondaro
