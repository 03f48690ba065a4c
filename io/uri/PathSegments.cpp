/*
 * Splits paths and queries into views of the caller's text, and rebuilds a path from such pieces
 * when dot segments are resolved or a reference is merged into its base.
 */
#include "io/uri/PathSegments.h"

#include "foundation/text/StringConversion.h"

#include <string>

namespace lumo {

std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t delimiter)
{
    std::vector<std::wstring_view> pieces;
    // At the last piece npos - start exceeds what is left, and substr clamps it.
    for (size_t start = 0; start < text.size(); start += pieces.back().size() + 1)
        pieces.push_back(text.substr(start, text.find(delimiter, start) - start));
    return pieces;
}

std::vector<std::wstring_view> getPathSegments(std::wstring_view path)
{
    return splitAt(path.substr(path.starts_with(L'/') ? 1 : 0), L'/');
}

String removeDotSegments(const String& path)
{
    const WideText wide{path};
    const std::wstring_view text = wide.view();
    if (!text.starts_with(L'.') && text.find(L"/.") == text.npos)
        return path;

    std::wstring result;
    size_t floor = 0; // What lies before it is a run of ".." that cannot be resolved.
    for (const std::wstring_view segment : splitAt(text, L'/')) {
        if (segment == L".")
            continue;
        if (segment == L"..") {
            if (const auto above = std::wstring_view{result}.substr(floor); !above.empty() && above != L"/") {
                // Drops the last kept segment but not the slash before it: "/a/b/" becomes "/a/".
                result.resize(floor + (above.rfind(L'/', above.size() - 2) + 1));
                continue;
            }
            // The floor stops short of the slash that follows, so a next ".." finds just "/" above
            // it and stays too.
            floor = result.size() + segment.size();
        }
        result += segment;
        if (segment.data() + segment.size() != text.data() + text.size())
            result += L'/';
    }
    return makeWCharString(result);
}

String mergePaths(const String& basePath, const String& relativePath)
{
    // A null base leaves the reference as it is, dot segments included.
    if (basePath.isNull())
        return relativePath;
    const WideText base{basePath};
    std::wstring merged{base.view().substr(0, base.view().rfind(L'/') + 1)};
    merged += WideText(relativePath).view();
    return removeDotSegments(makeWCharString(merged));
}

} // namespace lumo
