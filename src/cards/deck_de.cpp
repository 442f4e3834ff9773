// German question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

constexpr std::string_view question[] = {
    "Zeig deine Telefonhistorie",
    "Erzähl, was du machen würdest, wenn du das andere Geschlecht hättest",
    "Woran denkst du, wenn du auf dem Klo sitzt?",
    "Erzähl, wie du küsst, und führ es vor",
    "Verrate dein geheimstes Vergnügen",
    "Verrate dein bestgehütetes Geheimnis",
    "Was ist deine heimlichste Angewohnheit?",
    "Such dir ein Lied aus, das du unter der Dusche singst, und sing es",
    "Was ist das Illegalste, das du je getan hast?",
    "Würdest du die Person heiraten, mit der du gerade zusammen bist?",
    "Was ist deine peinlichste Geschichte?",
    "Wovor hast du am meisten Angst?",
    "Erzähl, was du machst, wenn du allein zu Hause bist",
    "Erzähl von der Person, die du gern mal nackt sehen würdest",
    "Wen aus der Runde würdest du gern nackt sehen?",
    "Wem hast du deine größte Lüge aufgetischt?",
    "Wen aus der Runde hast du schon mal angelogen, und worum ging es?",
    "Was verunsichert dich an dir selbst am meisten?",
    "Zeig den attraktivsten Mann, der dir folgt",
    "Zeig die hübscheste Frau, die dir folgt",
    "Zeig die Person, mit der du in den sozialen Medien am liebsten schreiben würdest",
    "Erzähl etwas Ekliges über dich",
    "Erzähl eine lustige Geschichte über dich",
    "Welchen Tag bereust du am meisten?",
    "Erzähl von einem Tag, an dem du geweint hast",
    "Hast du einen Fetisch? Wenn ja, erzähl davon",
};

constexpr std::string_view dare[] = {
    "ruf deine alte Liebe an",
    "bleib mitten auf der Straße stehen und halte eine Schweigeminute",
    "tanz allein ohne Musik",
    "schick 2 Leuten ein „Ich liebe dich“",
    "ruf deine Eltern an und sag, dass du die Schule oder den Job geschmissen hast",
    "bestell etwas beim nächsten Restaurant und ruf danach an, um es abzubestellen",
    "gib jemandem dein Handy und lass ihn darin herumstöbern",
    "lade ein gerade gemachtes Foto auf dem Profil hoch, das deine Freunde aussuchen",
    "teile ein Geständnis auf dem Profil, das deine Freunde aussuchen",
    "schreib eine Nachricht, deine Freunde entscheiden, an wen sie geht",
    "spiel eine Minute lang Alleinunterhalter",
    "sag kein Wort, bis das Spiel vorbei ist",
    "halt die Augen geschlossen, bis du wieder dran bist",
    "ruf deinen Vater an und tu so, als wärst du betrunken",
    "zeig deine letzte Instagram-Nachricht",
    "zeig deine letzte WhatsApp-Nachricht",
    "zeig deine letzte Facebook-Nachricht",
    "zeig deine letzte SMS",
    "mach 5 Liegestütze",
    "wirf der Person neben dir einen verführerischen Blick zu",
    "zeig das letzte Foto in deiner Galerie",
    "renn eine Minute lang auf der Stelle",
    "stell dir eine Woche lang jeden Morgen den Wecker auf 5 Uhr",
    "mach Yoga an einem öffentlichen Ort",
    "hüpf wie ein Frosch einmal durch den Raum",
    "berühr mit der Zunge deine Nase, film es und teil das Video",
    "stell dich auf den höchsten Punkt im Raum und bleib dort, bis du wieder dran bist",
    "schließ die Augen und küss den Gegenstand, den dir deine Freunde hinhalten",
    "riech an den Socken der Person rechts neben dir",
    "blockier die letzten 3 Leute, die dir in den sozialen Medien folgen",
    "küss jemanden deiner Wahl aufs Ohr",
    "lass dich eine Minute lang von deinen Freunden kitzeln",
    "ruf eine beliebige Nummer an und überzeug die Person von irgendetwas",
    "stolzier eine Minute lang herum wie auf dem Laufsteg",
    "steh auf und dreh dich 10-mal im Kreis",
    "benimm dich bis zur nächsten Runde wie ein Affe",
    "iss einen Löffel Ketchup",
    "trink ein großes Glas Wasser in einem Zug aus",
};

}  // namespace

extern const TruthDareDecks german_decks{question, dare};

}  // namespace dicedare
