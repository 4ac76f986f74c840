/*
 * Describes three mailing forms to Lettere_base, which does the actual work. Each constructor
 * fills one descriptor with the form's texts, its source table, its work file, the attachment
 * filters and the fields of that work file. testo_modo and campi supply the two long parts; they
 * are free functions because they run while the base's argument is being built, before any form
 * object exists. The work files have different names, so the three mailings do not share one.
 */
#include "batch/u_ssinvlet.h"

namespace vorn {

TFM_SSCLIINVLET *FM_SSCLIINVLET = nullptr;
TFM_SSAGEINVLET *FM_SSAGEINVLET = nullptr;
TFM_SSFORINVLET *FM_SSFORINVLET = nullptr;

namespace {

// Qt file dialog filters, separated by double semicolons, each with its pattern in brackets.
// Customers and agents share this list.
const QString kFiltro = QStringLiteral("File Word (*.doc);;File Excel (*.xls);;File di Testo (*.txt);;File Pdf "
                                       "(*.pdf);;Immagini Jpg (*.jpg);;Immagini Gif (*.gif);;File Compressi Zip "
                                       "(*.zip)");
// The same list plus *.xlsx, for the supplier form alone. Qt filters by the pattern, so the two
// Excel entries work separately despite their equal text.
const QString kFiltro_fornitori =
    QStringLiteral("File Word (*.doc);;File Excel (*.xls);;File Excel (*.xlsx);;File di Testo (*.txt);;File Pdf "
                   "(*.pdf);;Immagini Jpg (*.jpg);;Immagini Gif (*.gif);;File Compressi Zip (*.zip)");

// The mode question; nome is the kind in the singular, tutti its plural.
QString testo_modo(const QString &una, const QString &tutti, const QString &dati, const QString &dati_tutti,
                   const QString &allegati)
{
    // mid(8) drops the eight characters of "UNA PER " and the rest is put in lower case: "UNA PER
    // CLIENTE" gives "cliente", for the sentence "Per ogni cliente". A caller must therefore pass
    // una with exactly that prefix, or the word is cut in the wrong place. The other arguments go
    // in as they are, so they need their article and case already right.
    return QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di Email\n\n") + una + QStringLiteral(" :\nPer ogni ") +
           una.mid(8).toLower() +
           QStringLiteral(" verrà generata una email con la possibilità di\npersonalizzare l'oggetto, il testo (no per "
                          "html) e gli eventuali\nallegati del messaggio.\n\nUtilizzare questa opzione se :\n1° - ci "
                          "interessa intestare il messaggio con i dati ") +
           dati + QStringLiteral(".\n2° - nell'invio di allegati diversi tra i destinatari.\n\n") + tutti +
           QStringLiteral(" :\nVerrà generata una sola email con la selezione multipla dei destinatari.\nNon sarà "
                          "possibile personalizzare l'oggetto, il testo e gli allegati del messaggio.\n\nUtilizzare "
                          "questa opzione se :\n1° - non ci interessa intestare il messaggio con i dati ") +
           dati_tutti + QStringLiteral(".\n2° - nell'invio di allegati di grosse dimensioni (gli stessi per tutti i ") +
           allegati + QStringLiteral(").");
}

// Fields of the work file, one record per recipient, as name, dBase type, length and decimals. C
// is text, N a number, L a logical and M a memo, whose 10 is the size of the reference kept in the
// record and not a limit on the text. Names here have at most ten characters, the limit of a DBF
// field name.
std::vector<Campo_tracciato> campi(Destinatari_lettera d)
{
    switch (d) {
    case Destinatari_lettera::Clienti:
        // Customers have the longest layout: beside EMAILSEL and CORTESESEL there are several
        // further address and CORTESE fields, which the other two kinds lack. Code shared by the
        // three forms cannot count on those being present.
        return {{"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},        {"RAGIONE", 'C', 30, 0},
                {"EMAILSEL", 'C', 60, 0},  {"EMAIL", 'C', 60, 0},      {"EMAILEC", 'C', 60, 0},
                {"EMAILFT", 'C', 60, 0},   {"EMAILPR", 'C', 60, 0},    {"PUNTA", 'N', 6, 0},
                {"SELEZIONA", 'L', 1, 0},  {"OGGETTO", 'C', 100, 0},   {"ALLEGATI", 'M', 10, 0},
                {"MESSAGGIO", 'M', 10, 0}, {"CORTESESEL", 'C', 30, 0}, {"RESPONSABI", 'C', 30, 0},
                {"CORTESEEC", 'C', 30, 0}, {"CORTESEFT", 'C', 30, 0},  {"CORTESEPR", 'C', 30, 0},
                {"INVIATA", 'L', 1, 0},    {"DE_AGG1", 'C', 30, 0},    {"DE_AGG2", 'C', 30, 0}};
    case Destinatari_lettera::Agenti:
        // An agent is identified by the single number CODICE, where the other two kinds use the
        // MMCC and SSSS pair. There is no DE_AGG1 either.
        return {{"CODICE", 'N', 6, 0},    {"RAGIONE", 'C', 30, 0},   {"EMAILSEL", 'C', 60, 0},
                {"PUNTA", 'N', 6, 0},     {"SELEZIONA", 'L', 1, 0},  {"OGGETTO", 'C', 100, 0},
                {"ALLEGATI", 'M', 10, 0}, {"MESSAGGIO", 'M', 10, 0}, {"INVIATA", 'L', 1, 0}};
    case Destinatari_lettera::Fornitori:
        // Suppliers leave the switch for the return below it, which also gives the function a
        // result on every path. A new kind without a case of its own would silently get the
        // supplier layout.
        break;
    }
    // Account pair as for customers, but with one address field and DE_AGG1 without DE_AGG2.
    return {{"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},      {"RAGIONE", 'C', 30, 0},  {"EMAILSEL", 'C', 60, 0},
            {"PUNTA", 'N', 6, 0},      {"SELEZIONA", 'L', 1, 0}, {"OGGETTO", 'C', 100, 0}, {"ALLEGATI", 'M', 10, 0},
            {"MESSAGGIO", 'M', 10, 0}, {"INVIATA", 'L', 1, 0},   {"DE_AGG1", 'C', 30, 0}};
}

} // namespace

// The kind is given twice, as tipo and as the argument of campi, and the two must agree, or the
// work file would lack fields that its kind calls for. The designated initialisers have to follow
// the declaration order of the descriptor's members, as C++ requires.
TFM_SSCLIINVLET::TFM_SSCLIINVLET(QWidget *owner)
    : Lettere_base(owner, {.tipo = Destinatari_lettera::Clienti,
                           .nome = QStringLiteral("FM_SSCLIINVLET"),
                           .titolo = QStringLiteral(" Clienti - Invio EMAIL"),
                           .griglia = QStringLiteral("DBG_CLI"),
                           .file_lavoro = QStringLiteral("_EMAILCO.DBF"),
                           .tabella = QStringLiteral("CLIENTI"),
                           .plurale = QStringLiteral("Clienti"),
                           .singolare = QStringLiteral("Cliente"),
                           .complemento = QStringLiteral("il Cliente"),
                           .successivo = QStringLiteral("Passa al cliente successivo"),
                           .una = QStringLiteral("Una per cliente"),
                           .tutti = QStringLiteral("Una per tutti i clienti"),
                           .testo_modo = testo_modo(
                               QStringLiteral("UNA PER CLIENTE"), QStringLiteral("UNA PER TUTTI I CLIENTI"),
                               QStringLiteral("del cliente"), QStringLiteral("del cliente"), QStringLiteral("clienti")),
                           .incompleto = QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"),
                           .filtro_allegati = kFiltro,
                           .campi = campi(Destinatari_lettera::Clienti)})
{
}

// The attachment filter is the customers' one, while the table, the work file and its fields are
// the agents' own.
TFM_SSAGEINVLET::TFM_SSAGEINVLET(QWidget *owner)
    : Lettere_base(owner, {.tipo = Destinatari_lettera::Agenti,
                           .nome = QStringLiteral("FM_SSAGEINVLET"),
                           .titolo = QStringLiteral(" Agenti - Invio EMAIL"),
                           .griglia = QStringLiteral("DBG_AGE"),
                           .file_lavoro = QStringLiteral("_EMAILAG.DBF"),
                           .tabella = QStringLiteral("AGENTI"),
                           .plurale = QStringLiteral("Agenti"),
                           .singolare = QStringLiteral("Agente"),
                           .complemento = QStringLiteral("l'Agente"),
                           .successivo = QStringLiteral("Passa all'agente successivo"),
                           .una = QStringLiteral("Una per agente"),
                           .tutti = QStringLiteral("Una per tutti gli agenti"),
                           .testo_modo = testo_modo(
                               QStringLiteral("UNA PER AGENTE"), QStringLiteral("UNA PER TUTTI GLI AGENTI"),
                               QStringLiteral("dell'agente"), QStringLiteral("del'agente"), QStringLiteral("clienti")),
                           .incompleto = QStringLiteral("ATTENZIONE ! Dati Setup E-Mail incompleti"),
                           .filtro_allegati = kFiltro,
                           .campi = campi(Destinatari_lettera::Agenti)})
{
}

// The grid has the same name as in the customer form, DBG_CLI, so the grid name alone does not
// tell the two forms apart; the form name, the table and the work file do. This is the form that
// offers *.xlsx attachments.
TFM_SSFORINVLET::TFM_SSFORINVLET(QWidget *owner)
    : Lettere_base(
          owner, {.tipo = Destinatari_lettera::Fornitori,
                  .nome = QStringLiteral("FM_SSFORINVLET"),
                  .titolo = QStringLiteral(" Fornitori - Invio EMAIL"),
                  .griglia = QStringLiteral("DBG_CLI"),
                  .file_lavoro = QStringLiteral("_EMAILFO.DBF"),
                  .tabella = QStringLiteral("FORNITOR"),
                  .plurale = QStringLiteral("Fornitori"),
                  .singolare = QStringLiteral("Fornitore"),
                  .complemento = QStringLiteral("il Fornitore"),
                  .successivo = QStringLiteral("Passa al fornitore successivo"),
                  .una = QStringLiteral("Una per fornitore"),
                  .tutti = QStringLiteral("Una per tutti i fornitori"),
                  .testo_modo = testo_modo(QStringLiteral("UNA PER FORNITORE"),
                                           QStringLiteral("UNA PER TUTTI I FORNITORI"), QStringLiteral("del fornitore"),
                                           QStringLiteral("del fornitore"), QStringLiteral("fornitori")),
                  .incompleto = QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"),
                  .filtro_allegati = kFiltro_fornitori,
                  .campi = campi(Destinatari_lettera::Fornitori)})
{
}

} // namespace vorn
