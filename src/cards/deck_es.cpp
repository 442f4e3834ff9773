// Spanish question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// The array takes its length from the initialiser, 27 rows here, numbered 0 to 26. Neighbouring
// string literals merge in C++, so a comma left out between two rows would still compile, join two
// cards into one and move each later row down by one. The unnamed namespace keeps the name local
// to this translation unit, which lets other languages call their own table `question` too.
constexpr std::string_view question[] = {
    "muestra el historial de tu teléfono",
    "cuenta qué harías si un día despertaras en el cuerpo de otra persona",
    "¿en qué piensas cuando estás en el baño?",
    "cuenta cómo besas y haz una demostración",
    "confiesa tu placer más secreto",
    "revela tu secreto mejor guardado",
    "¿qué manía tienes que nadie conoce?",
    "elige una canción que cantes en la ducha y cántala",
    "¿qué es lo más ilegal que has hecho en tu vida?",
    "¿te gustaría casarte algún día? ¿con qué tipo de persona?",
    "¿cuál es tu historia más vergonzosa?",
    "¿cuál es tu mayor miedo?",
    "cuenta qué haces cuando no hay nadie en casa",
    "habla de la persona a la que te gustaría ver desnuda",
    "¿a quién de aquí te gustaría ver sin ropa?",
    "¿a quién le has dicho tu mayor mentira?",
    "¿a quién de los presentes le has mentido y qué le dijiste?",
    "¿cuál es tu mayor inseguridad?",
    "muestra a la persona que te sigue que te parezca más atractiva",
    "muestra a la persona que te sigue cuyas fotos te gusten más",
    "muestra a la persona con la que más te gustaría hablar en redes sociales",
    "cuenta algo asqueroso sobre ti",
    "cuenta una anécdota graciosa sobre ti",
    "¿de qué día te arrepientes más?",
    "habla de un día en que lloraste",
    "habla del día en que sentiste más desesperación",
    "¿tienes algún fetiche? Si es así, cuéntalo",
};

// These 38 rows run from 0 to 37, eleven more than the questions, so a row number that fits one
// deck need not fit the other: 30 is a dare here but lies past the last question. The bound of a
// draw has to come from the size of the deck being drawn from.
constexpr std::string_view dare[] = {
    "llama a tu viejo amor",
    "ponte de pie en medio de la habitación y guarda un minuto de silencio",
    "baila sin música",
    "envía un «te quiero» a 2 personas",
    "llama a tus padres, diles que has dejado los estudios o el trabajo y luego diles enseguida que era un reto",
    "llama a alguien de tus contactos que se preste al juego, pídele que haga de restaurante y encarga el plato más disparatado",
    "deja que alguien revise tu teléfono",
    "sube una foto hecha ahora mismo a la cuenta que elijan tus amigos",
    "publica una confesión en la red social que elijan tus amigos",
    "escribe un mensaje y deja que tus amigos elijan a quién enviarlo",
    "haz un monólogo cómico de un minuto",
    "no hables hasta que termine la partida",
    "mantén los ojos cerrados hasta tu próximo turno",
    "llama a tu padre y finge que has bebido de más",
    "muestra tu último mensaje de Instagram",
    "muestra tu último mensaje de WhatsApp",
    "muestra tu último mensaje de Facebook",
    "muestra tu último SMS",
    "haz 5 flexiones",
    "haz 5 abdominales",
    "lanza una mirada seductora a la persona que tienes al lado",
    "muestra la última foto de tu galería",
    "corre en el sitio durante un minuto",
    "pon la alarma a las 5 de la mañana durante una semana",
    "haz yoga en un lugar público",
    "cruza la habitación saltando como una rana",
    "tócate la nariz con la lengua, grábalo y compártelo",
    "aguanta un minuto sobre una sola pierna",
    "cierra los ojos y besa el objeto que te den tus amigos",
    "huele los calcetines de quien tengas a tu derecha",
    "bloquea a las 3 últimas personas que empezaron a seguirte",
    "dale un beso en la oreja a quien quieras, si le parece bien",
    "deja que tus amigos te hagan cosquillas durante un minuto",
    "llama a alguien de tus contactos que se preste al juego e intenta convencer a esa persona de algo absurdo",
    "desfila como en una pasarela durante un minuto",
    "levántate y gira 10 veces sin moverte del sitio",
    "imita a un mono hasta la próxima ronda",
    "cómete una cucharada de kétchup",
};

}  // namespace

// The members are filled by position, questions first. Both have the type `Deck`, so swapping the
// two names would compile and show dares as questions. Each span holds the address and row count
// of its array (27 and 38) and copies no text; the arrays live as long as the program, so the
// views stay valid.
extern const TruthDareDecks spanish_decks{question, dare};

}  // namespace dicedare
