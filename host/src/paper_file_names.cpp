/*
 * Builds the file names of bills and books from a business's name and a few further parts, held
 * within the byte limit of a file name. Both public functions only choose parts, extension and
 * fallback name; `paper_file_name` does the cleaning, joining and cutting.
 */
#include "paper_file_names.h"

#include "business_file_name.h"

#include <initializer_list>

namespace ondaro {
namespace {

// Five bytes in UTF-8, and the limits here count bytes, not characters.
constexpr std::string_view kBetween = " — ";

// However long the rest, the business's name keeps at least this many bytes of a file name.
constexpr std::size_t kLeastBusinessBytes = 80;

std::string paper_file_name(std::string_view business, std::initializer_list<std::string_view> rest,
                            std::string_view extension, std::string_view name_of_nothing) {
    std::string tail;
    for (const std::string_view part : rest) {
        const std::string plain = plain_name_part(part);
        if (plain.empty()) continue;
        tail.append(kBetween).append(plain);
    }
    const std::size_t room = kMostFileNameBytes - extension.size();
    std::string name = plain_name_part(business);
    if (name.size() + tail.size() > room) {
        // If `room` were 251, a tail of 40 bytes would leave the business 211; a tail of 200 would
        // leave it 80, and the resulting 280 bytes are cut to 251 further down.
        cut_on_character_edge(name, tail.size() + kLeastBusinessBytes < room ? room - tail.size() : kLeastBusinessBytes);
        // Cleaned again, as a cut can expose an ending that `plain_name_part` would not leave.
        name = plain_name_part(name);
    }
    // Without a business name the tail would open with a separator.
    if (name.empty() && !tail.empty()) tail.erase(0, kBetween.size());
    name += tail;
    if (name.size() > room) {
        cut_on_character_edge(name, room);
        name = plain_name_part(name);
    }
    if (name.empty()) name = name_of_nothing;
    return name + std::string(extension);
}

}  // namespace

std::string bill_file_name(std::string_view business, std::string_view code, std::string_view bill_ref) {
    return paper_file_name(business, {code, bill_ref}, ".pdf", "bill");
}

std::array<std::string, 3> books_file_names(std::string_view business, std::string_view from, std::string_view to) {
    const std::string span = "books " + std::string(from) + " to " + std::string(to);
    return {paper_file_name(business, {span, "orders"}, ".csv", "orders"),
            paper_file_name(business, {span, "payments"}, ".csv", "payments"),
            paper_file_name(business, {span, "expenses"}, ".csv", "expenses")};
}

}  // namespace ondaro
