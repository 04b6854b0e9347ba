/*
 * Turns an SVG card deck into pictures: a sheet of equal cells or a small preview. The bytes take
 * a fixed path: read up to a size limit, unpacked when they are gzip, scanned as XML, and only
 * then parsed by QSvgRenderer. render_svg_deck takes text and not a path, so its caller runs
 * read_svg_deck first. Failures come back as false with a message in the error string; the preview
 * drops that message and returns a null image.
 */
#include "qt/svg_deck.h"

#include <zlib.h>

#include <array>
#include <cerrno>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "base/messages.h"
#include "base/regular_file.h"
#include "cards/render.h"

namespace tobrix {
namespace {

// The largest desktop decks hold some 20 MB of SVG, packed to a fifth of that.
constexpr std::size_t file_limit = 16 << 20;
// Bounds what gunzip may produce, 48 MiB. A plain file is already held to file_limit.
constexpr std::size_t unpacked_limit = 48 << 20;
// A deck of a few hundred thousand elements is drawn within a second; more is no card deck.
constexpr int element_limit = 300000;
// A card's size in the deck's own units: decks use from tens to thousands.
constexpr double largest_card = 100000;

// The position in this table is card % 4 and in rank_names card / 4, so the order of both is bound
// to the card code: 42 gives 42 % 4 = 2, "heart", and 42 / 4 = 10, "jack".
constexpr std::array<const char*, 4> suit_names = {"club", "diamond", "heart", "spade"};
constexpr std::array<const char*, 13> rank_names = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                                    "8", "9", "10", "jack", "queen", "king"};

// The element of card code c in either naming.
QString card_id(int card, bool suit_first)
{
    const QString suit = QLatin1String(suit_names[card % 4]);
    const QString rank = QLatin1String(rank_names[card / 4]);
    return suit_first ? suit + QLatin1Char('_') + rank : rank + QLatin1Char('_') + suit;
}

bool gzip_packed(const std::string& bytes)
{
    // The size is tested first, so a one-byte file is not read past its end. The casts matter
    // where char is signed: 0x8B would compare as a negative number and never match.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// Unpacks at most `limit` bytes; false when the data is damaged or unpacks to more.
bool gunzip(const std::string& packed, std::size_t limit, QByteArray& out, std::string& error)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        error = std::string(msg::image_damaged);
        return false;
    }
    // zlib declares its input pointer without const but does not write through it. The narrowing
    // of the size below loses nothing, as file_limit keeps the input at 16 MiB.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::array<char, 1 << 16> chunk{};
    int status = Z_OK;
    // Each round unpacks up to 64 KiB. Input that is cut short ends the loop too: with nothing
    // left to read inflate reports a buffer error, and the test for Z_STREAM_END after the loop
    // calls the data damaged.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk.data(), static_cast<qsizetype>(chunk.size() - z.avail_out));
        // Tested after every chunk, so `out` grows at most one chunk beyond the limit, however far
        // the data would unpack.
        if (static_cast<std::size_t>(out.size()) > limit) {
            inflateEnd(&z);
            error = std::string(msg::deck_too_large);
            return false;
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        error = std::string(msg::image_damaged);
        return false;
    }
    return true;
}

// Everything a deck may refer to lies in the file itself: "#id", or a picture as "data:".
bool reference_inside(QStringView target)
{
    // An empty target is refused as well: "#back" passes, "" and "back.png" do not.
    return target.startsWith(QLatin1Char('#')) || target.startsWith(QLatin1String("data:"));
}

// Reads the whole document once, before the renderer does: no entity definitions (a few lines
// of them can grow into gigabytes), no reference to another file, not too many elements.
bool check_document(const QByteArray& svg, std::string& error)
{
    QXmlStreamReader xml(svg);
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A DOCTYPE without entities passes. The word ENTITY anywhere in its text is enough to
            // refuse the deck, whatever the list of declarations holds.
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(QLatin1String("ENTITY"))) {
                error = std::string(msg::deck_entities);
                return false;
            }
            break;
        case QXmlStreamReader::EntityReference: error = std::string(msg::deck_entities); return false;
        case QXmlStreamReader::StartElement:
            // Counted before the comparison: element 300000 still passes, the next one ends the
            // scan.
            if (++elements > element_limit) {
                error = std::string(msg::deck_too_large);
                return false;
            }
            if (xml.name() == QLatin1String("include")) {
                error = msg::with_args(msg::deck_outside, {"xi:include"});
                return false;
            }
            // name() is the local name without its prefix, so this catches both "href" and
            // "xlink:href", as the test above catches "include" under any prefix.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("href") && !reference_inside(a.value())) {
                    error = msg::with_args(msg::deck_outside, {a.value().left(80).toString().toStdString()});
                    return false;
                }
            break;
        default: break;
        }
    }
    // atEnd() also turns true on a parse error, so only this test tells a broken document from one
    // read to its end.
    if (xml.hasError()) {
        error = std::string(msg::deck_not_svg);
        return false;
    }
    return true;
}

// "Pik Dame": how the player names the card.
std::string card_name(int card)
{
    return std::string(msg::suit_names[card % 4]) + " " + std::string(msg::rank_names[card / 4]);
}

}  // namespace

bool is_svg_deck_name(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    return name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}

bool read_svg_deck(const std::string& path, QByteArray& svg, std::string& error)
{
    // The first condition that holds picks the message. `error` must come in empty, because its
    // being filled is what marks a failure below.
    const FileStart file = read_regular_file(path, file_limit);
    if (file.error == ENOENT)
        error = std::string(msg::file_not_found);
    else if (file.error != 0)
        error = std::string(msg::file_unreadable);
    else if (!file.regular)
        error = std::string(msg::not_a_file);
    else if (file.longer)
        error = std::string(msg::deck_too_large);
    else if (file.bytes.empty())
        error = std::string(msg::file_empty);
    if (!error.empty()) return false;
    if (gzip_packed(file.bytes)) {
        if (!gunzip(file.bytes, unpacked_limit, svg, error)) return false;
    } else {
        svg = QByteArray::fromStdString(file.bytes);
    }
    return check_document(svg, error);
}

bool render_svg_deck(const QByteArray& svg, int percent, QImage& sheet, std::string& error)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = std::string(msg::deck_not_svg);
        return false;
    }
    // The naming is the one of which the file has more cards.
    int rank_first_cards = 0, suit_first_cards = 0;
    // Counting all 52 under both namings lets a deck that lacks a few cards still be recognised,
    // so that the message names the right ones. A tie, also 0 to 0, means rank first.
    for (int c = 0; c < 52; ++c) {
        rank_first_cards += renderer.elementExists(card_id(c, false));
        suit_first_cards += renderer.elementExists(card_id(c, true));
    }
    const bool suit_first = suit_first_cards > rank_first_cards;
    std::string missing;
    int missing_count = 0;
    for (int c = 0; c < 52; ++c) {
        const QString id = card_id(c, suit_first);
        if (!renderer.elementExists(id)) {
            // Only the first four names are collected while the count goes on: six missing cards
            // give the number 6, four names and an ellipsis.
            if (missing_count++ < 4) missing += (missing.empty() ? "" : ", ") + card_name(c);
            continue;
        }
        // The bounds leave out the transforms of enclosing groups; transformForElement adds them,
        // so the size is measured in the document's units.
        const QRectF box = renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id));
        // A height of zero gives the ratio 0, which the lower bound refuses without a division. A
        // sheet cell of 62 x 96 has about 0.65.
        const double ratio = box.height() > 0 ? box.width() / box.height() : 0;
        if (box.width() <= 0 || box.width() > largest_card || box.height() > largest_card || ratio < 0.3 ||
            ratio > 1.5) {
            error = msg::with_args(msg::deck_card_shape, {card_name(c)});
            return false;
        }
    }
    if (missing_count > 0) {
        if (missing_count > 4) missing += ", …";
        error = msg::with_args(msg::deck_missing_cards, {std::to_string(missing_count), missing});
        return false;
    }
    const bool has_back = renderer.elementExists(QStringLiteral("back"));
    const auto at = [percent](int v) { return v * percent / 100; };
    // At 100 percent this is 806 x 384, or 806 x 480 with a back. The format has no alpha, hence
    // the white ground behind the cards.
    QImage picture(at(13 * card_width), at((has_back ? 5 : 4) * card_height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each edge is scaled from its place on the sheet, not from a scaled cell width, so neighbours
    // share edges. At 125 percent the edges 0, 62 and 124 become 0, 77 and 155: cells of 77 and 78
    // pixels without a gap.
    const auto cell = [&](int column, int row) {
        return QRectF(QPointF(at(card_width * column), at(card_height * row)),
                      QPointF(at(card_width * (column + 1)), at(card_height * (row + 1))));
    };
    // Cells are filled in the order of the codes, 13 to a row, so a row is not a suit: card 14,
    // the four of hearts, lies in column 1 of row 1.
    for (int c = 0; c < 52; ++c)
        renderer.render(&painter, card_id(c, suit_first), cell(c % 13, c / 13));
    if (has_back) renderer.render(&painter, QStringLiteral("back"), cell(0, 4));
    painter.end();
    // `sheet` is written only here, so a failed call leaves the caller's picture as it was.
    sheet = picture;
    return true;
}

QImage svg_deck_preview(const std::string& path, int height)
{
    QByteArray svg;
    std::string error;
    if (!read_svg_deck(path, svg, error)) return {};
    QSvgRenderer renderer(svg);
    // One probe, the king of spades (51), settles the naming here instead of the full count. Card
    // 3 below is the ace of spades: 3 / 4 = 0 and 3 % 4 = 3.
    const bool suit_first = !renderer.elementExists(card_id(51, false));
    const QString ace = card_id(3, suit_first);
    if (!renderer.isValid() || !renderer.elementExists(ace)) return {};
    // A height of 48 gives a width of 31 and a picture of 66 x 48, with 4 transparent pixels
    // between the cards. Without a back the right half stays transparent and the size is the same.
    const int width = height * card_width / card_height;
    QImage picture(2 * width + 4, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, ace, QRectF(0, 0, width, height));
    if (renderer.elementExists(QStringLiteral("back")))
        renderer.render(&painter, QStringLiteral("back"), QRectF(width + 4, 0, width, height));
    return picture;
}

}  // namespace tobrix
