// Japanese question and dare cards, written in romaji.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// Card texts in Latin letters are held in two constant arrays, and japanese_decks exposes them as
// spans for language 7. A reader gets the pair through languages.h, picks question or dare, and
// indexes into the array itself. The decks are uneven, 22 questions against 41 dares, so a draw
// has to be bounded by the deck it uses.
constexpr std::string_view question[] = {
    "Denwa rireki o hyōji suru",
    "Moshi isei ni umarete itara yaritai koto o hanasu",
    "Toire no naka de kangaete iru koto o hanasu",
    "Jibun no kisu no shikata ni tsuite hanashite, jissai ni yatte miseru",
    "Ichiban himitsu no tanoshimi o oshieru",
    "Ichiban daiji na himitsu o uchiakeru",
    "Hito ni ienai kuse o oshieru",
    "Shawā de utau kyoku o hitotsu erande utau",
    "Ima made ni yatta ichiban ihō na koto wa nani?",
    "Ima no koibito to kekkon shitai?",
    "Ichiban hazukashii episōdo wa?",
    "Ichiban kowai mono wa nani?",
    "Ie de hitori no toki ni shite iru koto o hanasu",
    "Hadaka o mite mitai hito ni tsuite hanasu",
    "Kono naka de dare no hadaka ga mitai?",
    "Ichiban ōkii uso wa dare ni tsuita?",
    "Kono naka no dare ni uso o tsuita? Donna uso?",
    "Jibun no ichiban no konpurekkusu wa nani?",
    "Kakkoii to omou forowā o miseru",
    "Kirei da to omou forowā o miseru",
    "Sōsharu media de ichiban hanashitai hito o miseru",
    "Jibun ni tsuite no kimochiwarui hanashi o suru",
};

// This deck does not match the others row for row: row 15 names LINE where the French, Italian and
// Portuguese decks name WhatsApp, and the breakdance card at row 18 moves the push-ups to 19,
// against 18 in those three. Compare translations by meaning, not by row number. Letters such as ō
// and ū are outside ASCII, so an editor must keep the encoding of the source, and the font that
// draws the cards needs those glyphs.
constexpr std::string_view dare[] = {
    "Mukashi no ai o yobu",
    "Michibata de tachidomatte mokutō suru",
    "Ongaku nashi de hitori de odoru",
    "Futari ni aishiteru to messēji o okuru",
    "Kazoku ni denwa shite, gakkō ka shigoto o yameta to iu",
    "Ichiban chikai resutoran ni denwa de chūmon shite, ato de mata denwa shite torikesu",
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
    "Ippun-kan hashiru",
    "Isshūkan, mezamashi o asa goji ni setto suru",
    "Oshiri o furifuri shite odoru",
    "Dokoka no akaunto ni, dōtei ka shojo o sotsugyō shita to tōkō suru",
    "Kōkyō no basho de yoga o suru",
    "Kaeru no yō ni pyonpyon tonde aruku",
    "Shita o hana ni tsukete, Būmeran dōga ni shite tōkō suru",
    "Heya no ichiban takai tokoro ni nobotte, jibun no ban made soko de matsu",
    "Me o tojite, tomodachi ga sashidashita mono ni kisu suru",
    "Migi no tomodachi no kutsushita no nioi o kagu",
    "Saikin forō shite kita sannin o burokku suru",
    "Dareka o hitori erande, sono hito no mimi ni kisu suru",
    "Tomodachi ni ippun-kan kusugutte morau",
    "Tekitō na bangō ni denwa shite, aite o nanika ni tsuite settoku suru",
    "Ippun-kan manekin no furi o suru",
    "Tachiagatte jukkai mawaru",
    "Tsugi no ban made saru no mane o suru",
    "Ima sugu suki na hito o dēto ni sasou",
};

}  // namespace

// The arrays have static storage and span's constructor is constexpr, so this object is
// initialised before any dynamic initialiser runs, and other globals may read it during start-up.
// It has to keep pointing at such arrays: a span owns nothing and would dangle over a local one.
extern const TruthDareDecks japanese_decks{question, dare};

}  // namespace dicedare
