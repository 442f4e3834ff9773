// Portuguese question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// 27 rows, 0 to 26. Each `string_view` is built from its literal at compile time and leaves out
// the closing null, so `size()` is the length of the text in bytes. Letters such as "ã" and "ç"
// take two bytes each in UTF-8, which makes that length larger than the number of letters on the
// card.
constexpr std::string_view question[] = {
    "mostre seu histórico telefônico",
    "conte o que você faria se acordasse um dia no corpo de outra pessoa",
    "em que você pensa quando está no banheiro?",
    "fale de como você beija e faça uma demonstração",
    "conte qual é o seu prazer mais secreto",
    "revele seu segredo mais bem guardado",
    "qual é o seu hábito mais secreto?",
    "escolha uma música que você canta no chuveiro e cante",
    "qual foi a coisa mais ilegal que você já fez?",
    "você gostaria de se casar um dia? com que tipo de pessoa?",
    "qual foi o maior mico que você já pagou?",
    "qual é o seu maior medo?",
    "conte o que você faz quando não tem ninguém em casa",
    "fale da pessoa que você gostaria de ver pelada",
    "quem da roda você gostaria de ver sem roupa?",
    "para quem você contou a maior mentira da sua vida?",
    "para quem aqui você já mentiu, e qual foi a mentira?",
    "qual é a sua maior insegurança?",
    "mostre a pessoa que te segue que você acha mais atraente",
    "mostre a pessoa que te segue cujas fotos você mais curte",
    "mostre a pessoa com quem você mais queria conversar nas redes sociais",
    "conte algo nojento sobre você",
    "conte uma história engraçada sobre você",
    "de qual dia você mais se arrepende?",
    "conte sobre um dia em que você chorou",
    "fale sobre o dia em que você se sentiu mais sem saída",
    "você tem algum fetiche? se tiver, conte",
};

// 38 rows, 0 to 37, ending with the monkey card at 36 and the ketchup card at 37. The curly quotes
// around “eu te amo” are ordinary characters of the text; straight double quotes in their place
// would end the literal early unless written with a backslash. A card added at the end leaves the
// numbers of the earlier rows as they are.
constexpr std::string_view dare[] = {
    "chame seu velho amor",
    "fique de pé no meio da sala e faça um minuto de silêncio",
    "dance sem música nenhuma",
    "mande um “eu te amo” para 2 pessoas",
    "ligue para seus pais, diga que largou a escola ou o trabalho e logo depois conte que era um desafio",
    "ligue para alguém dos seus contatos que topa a brincadeira, peça que finja ser um restaurante e faça o pedido mais maluco",
    "entregue seu celular para alguém fuçar",
    "poste uma foto tirada agora no perfil que seus amigos escolherem",
    "publique uma confissão na rede social que seus amigos escolherem",
    "escreva uma mensagem e deixe seus amigos escolherem para quem enviar",
    "faça um show de stand-up de 1 minuto",
    "não fale nada até o jogo acabar",
    "fique de olhos fechados até a sua próxima vez",
    "ligue para seu pai fingindo que bebeu demais",
    "mostre sua última mensagem do Instagram",
    "mostre sua última mensagem do WhatsApp",
    "mostre sua última mensagem do Facebook",
    "mostre seu último SMS",
    "faça 5 flexões",
    "faça 5 abdominais",
    "lance um olhar sedutor para a pessoa ao seu lado",
    "mostre a última foto da sua galeria",
    "corra sem sair do lugar por 1 minuto",
    "coloque o despertador para as 5 da manhã durante uma semana",
    "faça ioga em um lugar público",
    "atravesse a sala pulando como um sapo",
    "encoste a língua no nariz, grave um vídeo e compartilhe",
    "fique num pé só por 1 minuto",
    "feche os olhos e beije o objeto que seus amigos te entregarem",
    "cheire as meias de quem está à sua direita",
    "bloqueie as 3 últimas pessoas que começaram a te seguir",
    "dê um beijo na orelha de quem você quiser, se a pessoa topar",
    "deixe seus amigos fazerem cócegas em você por 1 minuto",
    "ligue para alguém dos seus contatos que topa a brincadeira e convença a pessoa de alguma coisa absurda",
    "desfile como modelo por 1 minuto",
    "fique de pé e gire 10 vezes sem parar",
    "imite um macaco até a próxima rodada",
    "coma uma colher de ketchup",
};

}  // namespace

// This is the single definition behind the declaration in cards/deck_tables.h; a second one in
// another file would break the link. `languages` passes the reference on, and
// `truth_dare_decks_of` returns a pointer to this very object for the language index of "pt", 10,
// so callers share it and must not expect a copy of their own.
extern const TruthDareDecks portuguese_decks{question, dare};

}  // namespace dicedare
