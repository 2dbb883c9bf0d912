#pragma once

#include "PrintAlignment.h"
#include "ResultDocument.h"

#include <platform/richtext/PageFormatter.h>

#include <QTextDocument>

#include <array>
#include <functional>
#include <memory>

class QPainter;

namespace results::printing {

// Lays a result out on pages: the body flows from page to page, each page continuing with the
// character after the last one placed before; the header, the two header blocks, both logos
// and footers 4 to 6 are drawn whole on every page; footers 1 to 3 on the last page only. Both
// engines draw through it, so the preview shows the pages the printer gets.
class ResultPager {
public:
    explicit ResultPager(const ResultDocument& document);
    ~ResultPager();
    ResultPager(const ResultPager&) = delete;
    ResultPager& operator=(const ResultPager&) = delete;

    // The number of pages the body needs. Throws platform::Error (errNoPageLayout) when a page
    // would take no character of a body that is not yet placed: the layout cannot hold it.
    int countPages(const PageGeometry& geometry);

    // Draws every page. `page` answers the painter of page n (1 first; its units twips, as
    // PageFormatter wants), `finish` runs after each page's areas are drawn. Answers the
    // number of pages; throws as countPages, before drawing the page that would not advance.
    int render(const PageGeometry& geometry, const std::function<QPainter&(int page)>& page,
               const std::function<void(QPainter&, int page, bool last)>& finish = {});

    // The length of the body as the formatter counts positions.
    int bodyLength() const { return m_bodyLength; }

private:
    void draw(Area area, QPainter& painter, const PageGeometry& g, int first = 0);

    std::array<std::unique_ptr<QTextDocument>, AreaCount> m_docs;
    std::array<std::unique_ptr<platform::richtext::PageFormatter>, AreaCount> m_formatters;
    int m_bodyLength = 0;
};

} // namespace results::printing
