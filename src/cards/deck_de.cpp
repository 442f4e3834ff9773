// German question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// Holds the texts of the German question and dare cards and hands them out as one pair of decks. A
// rating is found by the exact bytes of a row, so a changed letter or quotation mark needs the
// same change in the ratings; otherwise the row counts as level 2 and risky and is allowed only at
// AsPrinted. The order matters too: when a drawn row is not allowed, the search goes on with the
// next one, and from the last question, row 25, back to row 0.
constexpr std::string_view question[] = {
    "Zeig deine Telefonhistorie",
    "Erzähl, was du machen würdest, wenn du eines Morgens im Körper von jemand anderem aufwachst",
    "Woran denkst du, wenn du auf dem Klo sitzt?",
    "Erzähl, wie du küsst, und führ es vor",
    "Verrate dein größtes heimliches Vergnügen",
    "Verrate dein bestgehütetes Geheimnis",
    "Was ist deine heimlichste Angewohnheit?",
    "Such dir ein Lied aus, das du unter der Dusche singst, und sing es",
    "Was ist das Illegalste, was du je getan hast?",
    "Würdest du gern einmal heiraten? Und was für einen Menschen?",
    "Was ist deine peinlichste Geschichte?",
    "Wovor hast du am meisten Angst?",
    "Erzähl, was du machst, wenn du allein zu Hause bist",
    "Erzähl von der Person, die du gern mal nackt sehen würdest",
    "Wen aus der Runde würdest du gern nackt sehen?",
    "Wem hast du deine größte Lüge aufgetischt?",
    "Wen aus der Runde hast du schon mal angelogen, und worum ging es?",
    "Was verunsichert dich an dir selbst am meisten?",
    "Zeig die Person unter deinen Followern, die du am attraktivsten findest",
    "Zeig die Person unter deinen Followern, deren Fotos dir am besten gefallen",
    "Zeig die Person, mit der du in den sozialen Medien am liebsten schreiben würdest",
    "Erzähl etwas Ekliges über dich",
    "Erzähl eine lustige Geschichte über dich",
    "Welchen Tag bereust du am meisten?",
    "Erzähl von einem Tag, an dem du geweint hast",
    "Hast du einen Fetisch? Wenn ja, erzähl davon",
};

// Each row needs its comma: without it the compiler joins two neighbouring literals into one card
// and the deck is silently a row shorter. Quotation marks inside a text are the typographic „ and
// “, which need no escape, whereas a plain double quote would end the literal. Rows are numbered
// from 0 to 37 here, and problems with ratings are reported by that number.
constexpr std::string_view dare[] = {
    "ruf deine alte Liebe an",
    "Stell dich mitten in den Raum und halte eine Schweigeminute",
    "Tanz allein ohne Musik",
    "Schick 2 Leuten ein „Ich liebe dich“",
    "Ruf deine Eltern an, sag, dass du die Schule oder den Job geschmissen hast, und sag ihnen gleich danach, dass es eine Aufgabe im Spiel war",
    "Ruf eine Person aus deinen Kontakten an, die mitspielt, lass sie das Restaurant spielen und bestell das verrückteste Gericht",
    "Gib jemandem dein Handy und lass die Person darin herumstöbern",
    "Mach jetzt ein Foto und poste es auf einem Profil, das deine Freunde aussuchen",
    "Poste ein Geständnis auf einem Profil, das deine Freunde aussuchen",
    "Schreib eine Nachricht, deine Freunde entscheiden, an wen sie geht",
    "Spiel eine Minute lang Alleinunterhalter",
    "Sag kein Wort, bis das Spiel vorbei ist",
    "Halt die Augen geschlossen, bis du wieder dran bist",
    "Ruf deinen Vater an und tu so, als wärst du betrunken",
    "Zeig deine letzte Instagram-Nachricht",
    "Zeig deine letzte WhatsApp-Nachricht",
    "Zeig deine letzte Facebook-Nachricht",
    "Zeig deine letzte SMS",
    "Mach 5 Liegestütze",
    "Wirf der Person neben dir einen verführerischen Blick zu",
    "Zeig das letzte Foto in deiner Galerie",
    "Renn eine Minute lang auf der Stelle",
    "Stell dir eine Woche lang jeden Morgen den Wecker auf 5 Uhr",
    "Mach Yoga an einem öffentlichen Ort",
    "Hüpf wie ein Frosch einmal durch den Raum",
    "Berühr mit der Zunge deine Nase, film es und teil das Video",
    "Steh eine Minute lang auf einem Bein",
    "Schließ die Augen und küss den Gegenstand, den dir deine Freunde hinhalten",
    "Riech an den Socken der Person rechts neben dir",
    "Blockier die letzten 3 Leute, die dir in den sozialen Medien folgen",
    "Küss jemanden deiner Wahl aufs Ohr, wenn die Person einverstanden ist",
    "Lass dich eine Minute lang von deinen Freunden kitzeln",
    "Ruf eine Person aus deinen Kontakten an, die mitspielt, und überzeug sie von etwas völlig Verrücktem",
    "Stolzier eine Minute lang herum wie auf dem Laufsteg",
    "Steh auf und dreh dich 10-mal im Kreis",
    "Benimm dich bis zur nächsten Runde wie ein Affe",
    "Iss einen Löffel Ketchup",
    "Trink ein großes Glas Wasser in einem Zug aus",
};

}  // namespace

// The extern is needed because a const object at namespace scope is otherwise private to its
// source file. The two arrays have the same element type and are passed by position, so swapping
// them could go unnoticed by the compiler. They last for the whole run, which a deck that refers
// to their rows depends on.
extern const TruthDareDecks german_decks{question, dare};

}  // namespace dicedare
