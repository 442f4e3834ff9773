// Japanese question and dare cards, written in romaji.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// 22 rows, 0 to 21, fewer than the Spanish, French, Italian and Portuguese decks hold. A question
// number such as 24, valid in those four, is past the end here, and indexing a span out of range
// is undefined behaviour rather than an empty card. Long vowels carry a macron, and a letter like
// "ō" takes two bytes in UTF-8.
constexpr std::string_view question[] = {
    "Denwa rireki o hyōji suru",
    "Moshi ichinichi dake betsu no hito ni naretara yaritai koto o hanasu",
    "Toire no naka de kangaete iru koto o hanasu",
    "Jibun no kisu no shikata ni tsuite hanashite, jissai ni yatte miseru",
    "Ichiban himitsu no tanoshimi o oshieru",
    "Ichiban daiji na himitsu o uchiakeru",
    "Hito ni ienai kuse o oshieru",
    "Shawā de utau kyoku o hitotsu erande utau",
    "Ima made ni yatta ichiban ihō na koto wa nani?",
    "Itsuka kekkon shitai? Donna hito to?",
    "Ichiban hazukashii episōdo wa?",
    "Ichiban kowai mono wa nani?",
    "Ie de hitori no toki ni shite iru koto o hanasu",
    "Hadaka o mite mitai hito ni tsuite hanasu",
    "Kono naka de dare no hadaka ga mitai?",
    "Ichiban ōkii uso wa dare ni tsuita?",
    "Kono naka no dare ni uso o tsuita? Donna uso?",
    "Jibun no ichiban no konpurekkusu wa nani?",
    "Ichiban miryokuteki da to omou forowā o miseru",
    "Shashin ga ichiban suki na forowā o miseru",
    "Sōsharu media de ichiban hanashitai hito o miseru",
    "Jibun ni tsuite no kimochiwarui hanashi o suru",
};

// 41 rows, 0 to 40, nearly twice the questions. The breakdance card at row 18 pushes the later
// ones on: five push-ups are row 19 here and row 18 in Spanish. Row 15 asks for the last LINE
// message where the other decks beside this one name WhatsApp, so the rows are adapted and not
// just translated.
constexpr std::string_view dare[] = {
    "Mukashi no ai o yobu",
    "Heya no mannaka ni tatte, ippun-kan damatte iru",
    "Ongaku nashi de hitori de odoru",
    "Futari ni aishiteru to messēji o okuru",
    "Kazoku ni denwa shite gakkō ka shigoto o yameta to itte, sugu ni batsu gēmu datta to uchiakeru",
    "Nori no ii tomodachi ni denwa shite ten'in-yaku o tanomi, ichiban hen na chūmon o suru",
    "Sumaho o dareka ni watashite, naka o mite morau",
    "Tomodachi ga eranda akaunto ni, ima totta shashin o tōkō suru",
    "Tomodachi ga eranda akaunto de, kokuhaku o tōkō suru",
    "Messēji o kaite, dare ni okuru ka wa tomodachi ga kimeru",
    "Ippun-kan no sutandappu komedi o hirō suru",
    "Gēmu ga owaru made shaberanai",
    "Jibun no ban ga kuru made me o tojite iru",
    "Otōsan ni denwa shite, yopparatta furi o suru",
    "Saigo no Instagram no messēji o miseru",
    "Saigo no LINE no messēji o miseru",
    "Saigo no Facebook no messēji o miseru",
    "Saigo no shōto messēji o miseru",
    "Bureikudansu o odoru",
    "Udetatefuse o gokai suru",
    "Fukkin o gokai suru",
    "Tonari no hito ni iroppoi shisen o okuru",
    "Arubamu no saigo no shashin o miseru",
    "Sono ba de ippun-kan ashibumi suru",
    "Isshūkan, mezamashi o asa goji ni setto suru",
    "Oshiri o furifuri shite odoru",
    "Suki na yūmeijin ni, omoshiroi kokuhaku messēji o okuru",
    "Kōkyō no basho de yoga o suru",
    "Kaeru no yō ni pyonpyon tonde aruku",
    "Shita o hana ni tsukete, Būmeran dōga ni shite tōkō suru",
    "Ippun-kan, kata-ashi de tatsu",
    "Me o tojite, tomodachi ga sashidashita mono ni kisu suru",
    "Migi no tomodachi no kutsushita no nioi o kagu",
    "Saikin forō shite kita sannin o burokku suru",
    "Dareka o hitori erande, aite ga ii to ittara mimi ni kisu suru",
    "Tomodachi ni ippun-kan kusugutte morau",
    "Nori no ii tomodachi ni denwa shite, bakageta koto o shinjikomaseru",
    "Ippun-kan manekin no furi o suru",
    "Tachiagatte jukkai mawaru",
    "Tsugi no ban made saru no mane o suru",
    "Kansha shite iru hito ni, yasashii messēji o okuru",
};

}  // namespace

// The order of the two names matters, since both convert to `Deck` and the compiler cannot tell
// them apart. The spans take their lengths, 22 and 41, from the arrays, so adding or removing a
// card above needs no count changed here.
extern const TruthDareDecks japanese_decks{question, dare};

}  // namespace dicedare
