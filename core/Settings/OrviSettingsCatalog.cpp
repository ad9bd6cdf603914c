/*
 * Holds the fixed catalogue of settings options for search. Each row pairs an OrviSettingsOptionID
 * with its tab, two short headings, a longer Portuguese description and a list of keywords.
 * entries() builds the list once, on first use, and hands out a reference to it; entry() finds the
 * row for one id.
 */
#include "core/Settings/OrviSettingsCatalog.hpp"

using namespace Qt::StringLiterals;

namespace orvi::OrviSettingsCatalog {

namespace {
using enum OrviSettingsOptionID;
using Tab = OrviSettingsTab;

// Row order is the order entries() returns. Rows of one tab are not contiguous: permissionGuide,
// backup and updates belong to the general tab but come after clipboard and music rows, so any
// grouping by tab has to filter for it. The notes rows sit on the clipboard tab.
QList<OrviSettingsEntry> makeEntries()
{
    // There are 28 rows. Keywords are lower case and without accents ("area de transferencia",
    // "apresentacao"), and may be phrases with spaces. The lyrics description is built by
    // concatenation with lyricsServiceHost, so its text depends on that value.
    return {
        {shellMode, Tab::general, u"Pílula e painel"_s, u"Modo geral: pílula ou colada ao topo"_s,
            u"Automático (pílula), sempre colada ao topo ou sempre pílula; também por tela."_s,
            {u"casca"_s, u"notch"_s, u"pilula"_s, u"ilha"_s, u"tela"_s, u"monitor"_s, u"externo"_s,
                u"estilo"_s, u"barra do topo"_s}},
        {openTrigger, Tab::general, u"Pílula e painel"_s, u"Abrir o painel (mouse ou clique)"_s,
            u"Abre ao passar o mouse ou só ao clicar."_s,
            {u"hover"_s, u"passar o mouse"_s, u"clicar"_s, u"abrir"_s, u"gatilho"_s, u"painel"_s}},
        {hideFullScreen, Tab::general, u"Pílula e painel"_s, u"Esconder em apps de tela cheia"_s,
            u"O Orvi some quando o app da frente está em tela cheia."_s,
            {u"tela cheia"_s, u"fullscreen"_s, u"esconder"_s, u"ocultar"_s, u"apresentacao"_s, u"jogo"_s}},
        {displayTarget, Tab::general, u"Pílula e painel"_s, u"Mostrar em (telas)"_s,
            u"Em quais telas o Orvi aparece: todas, só na tela embutida, só no monitor externo ou, havendo "
            u"2+ "
            u"monitores externos, um deles."_s,
            {u"monitor"_s, u"tela"_s, u"telas"_s, u"externo"_s, u"notebook"_s, u"display"_s,
                u"segunda tela"_s, u"so"_s, u"unica"_s, u"embutida"_s, u"principal"_s, u"mostrar em"_s,
                u"apenas"_s, u"somente"_s}},
        {tolpa, Tab::general, u"Pílula e painel"_s, u"Mostrar o Tolpa na pílula"_s,
            u"O mascote da Quarvo na pílula: de fone quando toca música, olhando quando não toca nada. Só na "
            u"pílula."_s,
            {u"tolpa"_s, u"mascote"_s, u"porquinho"_s, u"porco"_s, u"quarvo"_s, u"pilula"_s, u"fone"_s,
                u"personagem"_s, u"boneco"_s, u"desenho"_s}},
        {splitByNotch, Tab::general, u"Janelas"_s, u"Dividir tela pela pílula"_s,
            u"Arraste uma janela até a pílula e solte numa das 4 opções para encaixar."_s,
            {u"dividir"_s, u"tela"_s, u"split"_s, u"janela"_s, u"metade"_s, u"encaixar"_s, u"snap"_s,
                u"maximizar"_s, u"centralizar"_s, u"lado a lado"_s, u"acessibilidade"_s}},
        {globalShortcut, Tab::general, u"Atalho global"_s, u"Atalho para abrir/fechar o painel"_s,
            u"Tecla global que abre e fecha o painel."_s,
            {u"atalho"_s, u"tecla"_s, u"teclado"_s, u"shortcut"_s, u"hotkey"_s, u"global"_s,
                u"restaurar padrao"_s}},
        {loginItem, Tab::general, u"Sistema"_s, u"Abrir o Orvi ao iniciar o computador"_s,
            u"Item de início de sessão."_s,
            {u"iniciar"_s, u"login"_s, u"inicializacao"_s, u"boot"_s, u"abrir ao ligar"_s,
                u"ao ligar o computador"_s, u"itens de inicio"_s}},
        {panelSize, Tab::general, u"Aparência"_s, u"Tamanho do painel (largura e altura)"_s,
            u"Largura e altura do painel aberto."_s,
            {u"largura"_s, u"altura"_s, u"tamanho"_s, u"dimensao"_s, u"aparencia"_s, u"painel grande"_s,
                u"painel pequeno"_s}},
        {surfaceStyle, Tab::general, u"Aparência"_s, u"Estilo do painel (Automático, Material, Preto)"_s,
            u"Fundo do painel aberto: Automático, Material ou Preto sólido."_s,
            {u"liquid glass"_s, u"vidro"_s, u"glass"_s, u"material"_s, u"preto"_s, u"solido"_s, u"fosco"_s,
                u"transparencia"_s, u"aparencia"_s, u"visual"_s, u"tema"_s, u"fundo"_s}},
        {appIcon, Tab::general, u"Aparência"_s, u"Ícone do app (Padrão ou Coral)"_s,
            u"Troca o ícone do Orvi enquanto ele está aberto."_s,
            {u"icone"_s, u"icon"_s, u"coral"_s, u"janela"_s, u"aparencia"_s, u"logo"_s}},
        {moduleList, Tab::modules, u"Módulos"_s, u"Módulos: ligar, desligar e ordem"_s,
            u"Liga/desliga cada módulo e define a ordem das abas depois do Início (Ctrl+2, Ctrl+3…)."_s,
            {u"modulos"_s, u"abas"_s, u"ordem"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s, u"musica"_s,
                u"ligar"_s, u"desligar"_s, u"ativar"_s, u"desativar"_s}},
        {coverTintPanel, Tab::music, u"Música: cor da capa"_s, u"Cor da capa no painel"_s,
            u"Pinta o fundo do painel (aba Música) com uma tinta suave da cor da capa. Ligado por padrão; "
            u"some com o alto contraste do sistema e com Preto sólido."_s,
            {u"cor"_s, u"capa"_s, u"tinta"_s, u"fundo"_s, u"painel"_s, u"degrade"_s, u"gradiente"_s,
                u"album"_s, u"musica"_s, u"aparencia"_s, u"colorido"_s}},
        {coverTintPill, Tab::music, u"Música: cor da capa"_s, u"Cor da capa na pílula"_s,
            u"Pinta a pílula fechada, enquanto toca música, com um degradê bem escuro da cor da capa e um "
            u"fio de "
            u"brilho embaixo. Ligado por padrão."_s,
            {u"cor"_s, u"capa"_s, u"tinta"_s, u"pilula"_s, u"fechada"_s, u"brilho"_s, u"glow"_s, u"degrade"_s,
                u"album"_s, u"musica"_s, u"aparencia"_s, u"colorido"_s, u"capa do album"_s, u"spotify"_s}},
        {clipboardHistory, Tab::clipboard, u"Histórico"_s, u"Guardar o histórico do clipboard"_s,
            u"Liga o histórico (cifrado, só neste computador), pausa, prazo (padrão 7 dias; fixados não "
            u"expiram), "
            u"tamanho máximo e miniaturas de vídeo."_s,
            {u"clipboard"_s, u"area de transferencia"_s, u"copiar"_s, u"colar"_s, u"historico"_s, u"pausar"_s,
                u"retencao"_s, u"prazo"_s, u"7 dias"_s, u"expirar"_s, u"cifrado"_s, u"privacidade"_s,
                u"senha"_s}},
        {clipboardCapture, Tab::clipboard, u"Prints e gravações de tela"_s,
            u"Copiar prints e gravações para o clipboard"_s,
            u"Print vira imagem no clipboard; gravação de tela vira arquivo."_s,
            {u"print"_s, u"screenshot"_s, u"captura de tela"_s, u"gravacao"_s, u"gravacao de tela"_s,
                u"screen recording"_s, u"pasta de capturas"_s}},
        {clipboardShortcuts, Tab::clipboard, u"Atalhos"_s, u"Atalhos do Clipboard"_s,
            u"Abrir o Clipboard e colar como texto simples (sem formatação)."_s,
            {u"atalho"_s, u"texto simples"_s, u"sem formatacao"_s, u"colar"_s, u"plain text"_s,
                u"teclado"_s}},
        {clipboardIgnoredApps, Tab::clipboard, u"Apps ignorados (gerenciadores de senha)"_s,
            u"Apps ignorados pelo clipboard"_s,
            u"Gerenciadores de senha e outros apps cujo conteúdo nunca é gravado."_s,
            {u"senha"_s, u"1password"_s, u"bitwarden"_s, u"gerenciador de senhas"_s, u"ignorar"_s,
                u"excecao"_s, u"privacidade"_s, u"lista"_s}},
        {clipboardStorage, Tab::clipboard, u"Armazenamento"_s,
            u"Armazenamento do clipboard (limpar e apagar)"_s,
            u"Pasta no gerenciador de arquivos, limpar o histórico ou apagar tudo e a chave."_s,
            {u"limpar"_s, u"apagar"_s, u"excluir"_s, u"arquivos"_s, u"pasta"_s, u"chave"_s, u"espaco"_s,
                u"disco"_s}},
        {notesFolder, Tab::clipboard, u"Notas"_s, u"Pasta das notas"_s,
            u"Cada nota é um arquivo .md numa pasta que você escolhe."_s,
            {u"notas"_s, u"markdown"_s, u"md"_s, u"pasta"_s, u"arquivos"_s, u"gerenciador de arquivos"_s,
                u"documentos"_s}},
        {notesEditor, Tab::clipboard, u"Notas"_s, u"Editor de notas: fonte monoespaçada"_s,
            u"Fonte do editor e salvamento automático."_s,
            {u"editor"_s, u"fonte"_s, u"monoespacada"_s, u"monospace"_s, u"texto"_s, u"salvar"_s,
                u"notas"_s}},
        {permissionGuide, Tab::general, u"Rodapé"_s, u"Guia de permissões do sistema"_s,
            u"O que o Orvi precisa do desktop (chaveiro, notificações, bandeja, X11, perl, xdg-open), o "
            u"estado de cada um e como resolver."_s,
            {u"permissao"_s, u"permissoes"_s, u"chaveiro"_s, u"keyring"_s, u"notificacoes"_s, u"bandeja"_s,
                u"tray"_s, u"x11"_s, u"wayland"_s, u"perl"_s, u"nao funciona"_s, u"reiniciar"_s,
                u"problemas"_s}},
        {lyrics, Tab::music, u"Música: letras"_s, u"Mostrar letra da música"_s,
            u"Envia título, artista, álbum e duração ao "_s + lyricsServiceHost + u" para achar a letra."_s,
            {u"letra"_s, u"letras"_s, u"lrclib"_s, u"lyrics"_s, u"karaoke"_s, u"musica"_s, u"rede"_s,
                u"privacidade"_s, u"now playing"_s}},
        {lyricsSync, Tab::music, u"Música: letras"_s, u"Sincronia da letra"_s,
            u"Adianta ou atrasa a letra em passos de 0,5 s (−10 a +10 s) para todas as músicas, com botão Zerar."_s,
            {u"sincronia"_s, u"sincronizar"_s, u"atraso"_s, u"atrasar"_s, u"adiantar"_s, u"offset"_s,
                u"lrc"_s, u"letra"_s, u"letras"_s, u"ajuste"_s, u"descompassada"_s, u"musica"_s}},
        {backup, Tab::general, u"Backup"_s, u"Exportar e importar ajustes (backup)"_s,
            u"Arquivo JSON local com os ajustes (sem histórico, notas nem chaves)."_s,
            {u"backup"_s, u"exportar"_s, u"importar"_s, u"json"_s, u"restaurar"_s, u"copia"_s, u"migrar"_s,
                u"ajustes"_s}},
        {shortcutList, Tab::shortcuts, u"Atalhos"_s, u"Atalhos da Home"_s,
            u"Adicione links com nome; eles aparecem na Home depois dos atalhos padrão."_s,
            {u"atalho"_s, u"atalhos"_s, u"link"_s, u"links"_s, u"site"_s, u"url"_s, u"home"_s, u"inicio"_s,
                u"adicionar"_s, u"favorito"_s}},
        {feedback, Tab::feedback, u"Feedback"_s, u"Mandar feedback"_s,
            u"Conte um bug ou uma ideia; o e-mail de retorno é opcional."_s,
            {u"feedback"_s, u"sugestao"_s, u"bug"_s, u"erro"_s, u"ideia"_s, u"contato"_s, u"reportar"_s,
                u"mensagem"_s}},
        {updates, Tab::general, u"Atualizações"_s, u"Atualizar o Orvi"_s,
            u"O Orvi não procura versões novas sozinho: baixe o código novo (git pull), compile e instale de "
            u"novo; os ajustes ficam."_s,
            {u"atualizacoes"_s, u"atualizar"_s, u"atualizacao"_s, u"update"_s, u"versao"_s, u"nova versao"_s,
                u"git pull"_s, u"instalar"_s}},
    };
}
} // namespace

const QList<OrviSettingsEntry> &entries()
{
    // A function-local static, initialised once on the first call (C++ makes that first
    // initialisation thread-safe). Every later call returns the same list, so the returned
    // reference stays valid until the program ends.
    static const QList<OrviSettingsEntry> catalogue = makeEntries();
    return catalogue;
}

std::optional<OrviSettingsEntry> entry(OrviSettingsOptionID id)
{
    // A linear scan in catalogue order. If an id ever appeared twice, its first row would win; the
    // row is returned as a copy.
    for (const OrviSettingsEntry &candidate : entries())
        if (candidate.id == id)
            return candidate;
    // Reached for an id that has no row in the catalogue.
    return std::nullopt;
}

} // namespace orvi::OrviSettingsCatalog
