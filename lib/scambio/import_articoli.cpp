/*
 * Imports articles from a worksheet into the article, price list, note and catalogue tables,
 * driven by a mapping of table fields to sheet columns. Righe_importazione builds the rows of that
 * mapping, Imposta_colonna fills one in, and Controlla_mappatura and Domanda_importazione serve
 * the checks and the question before the run. Importa_articoli then does the whole import under
 * one Registrazione, so a failure undoes every row, and Messaggio_importazione words its counts.
 * The type number, 0 to 5, decides throughout which tables are touched and whether new codes may
 * be added.
 */
#include "lib/scambio/import_articoli.h"

#include "lib/archivi/apertura_esclusiva.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/scambio/codici_letti.h"
#include "platform/table/table_error.h"
#include "platform/xlsx/sheet_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace vorn {

namespace {

// Column letters have no zero digit, hence the n - 1 at each step: 28 gives 27 % 26 = 1, "B", then
// n = 27 / 26 = 1 gives "A", so "AB". Zero gives an empty text.
QString lettereColonnaImport(int n)
{
    QString s;
    for (; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// On true the table stands on the record found, and callers write to it straight away. uguale
// confirms the hit on the record's own fields, so a seek that lands on a similar key is not taken
// as a match.
bool trovaEsatto(Tabella &t, int ordine, const QString &chiave, const std::function<bool()> &uguale)
{
    if (t.IndexOrd() != ordine)
        t.SetOrder(ordine);
    return t.Seek(chiave) && uguale();
}

// The tab keeps brand and code apart: without it brand "AB" with code "C" and brand "A" with code
// "BC" would give the same key.
QString codiceCatalogo(const QString &sigla, const QString &codice)
{
    return sigla + QLatin1Char('\t') + codice;
}

// Must build the key exactly as Importa_articoli does when it asks in_catalogo; otherwise existing
// catalogue records would seem absent and be added again.
QString codiceCatalogoLetto(const Tabella &t)
{
    return codiceCatalogo(t.GetTrimString("ZFORN").toUpper(), Codici_letti::Codice(t));
}

// Rule 2: the cell as the field takes it; false leaves the field alone.
// vuoto: an empty text or a zero number.
bool converti(const xlsx::Value &v, const Campo_importazione &c, QString &testo, double &numero, bool &vuoto)
{
    // On false, testo, numero and vuoto are not to be used. Field types other than C, M and N end
    // in the default and are never written.
    switch (c.tipo) {
    case 'C':
        // The cut comes before the trim, so leading blanks of the cell count towards the width.
        // The memo case below keeps the text whole, blanks included.
        testo = v.asText().left(c.lunghezza).trimmed();
        vuoto = testo.isEmpty();
        return true;
    case 'M':
        testo = v.asText();
        vuoto = testo.trimmed().isEmpty();
        return true;
    case 'N': {
        if (v.type == xlsx::Value::Text) {
            // A text cell must look like a number: "1.234,50" passes, "1,234.50" does not, since
            // nothing but digits may follow the comma. The second test refuses texts such as "-"
            // or ".", which the pattern alone would accept. An empty text goes through.
            static const QRegularExpression numero_re(QStringLiteral("^[+-]?[0-9.]*([,.][0-9]*)?$"));
            const QString x = v.text.trimmed();
            if (!x.isEmpty() &&
                (!numero_re.match(x).hasMatch() || !x.contains(QRegularExpression(QStringLiteral("[0-9]")))))
                return false;
        }
        double x = v.asNumber();
        double limite = 0;
        // Whole-number fields are rounded before the range check, so 9999.6 in a field 4 wide
        // becomes 10000 and is refused against the limit of 9999.
        if (c.decimali == 0) {
            x = std::round(x);
            limite = std::pow(10.0, c.lunghezza) - 1;
        } else {
            // One place goes to the decimal point: width 7 with 2 decimals gives 10^4 - 1 = 9999
            // as the largest value accepted.
            limite = std::pow(10.0, c.lunghezza - c.decimali - 1) - 1;
        }
        if (std::fabs(x) > limite)
            return false;
        numero = x;
        vuoto = x == 0;
        return true;
    }
    default:
        return false;
    }
}

// Relies on converti having accepted the field first, so the last branch only meets character
// fields.
void scrivi(Table &t, const Campo_importazione &c, const QString &testo, double numero)
{
    const std::string nome = c.nome.toStdString();
    if (c.tipo == 'N')
        t.ReplaceDouble(nome, numero);
    else if (c.tipo == 'M')
        t.ReplaceMemo(nome, testo);
    else
        t.ReplaceString(nome, testo);
}

} // namespace

Tipo_importazione Interruttori_importazione(int tipo)
{
    // The type is compared as a two-digit text against whole list elements. Type 4, for example,
    // becomes "04" and yields true, false, true, true: articles updated only, catalogue updated
    // and extended.
    const QString n = QString::number(tipo).rightJustified(2, u'0');
    auto in = [&n](const char *elenco) { return QString::fromLatin1(elenco).split(u'|').contains(n); };
    return {in("00|02|04|05"), in("00|"), in("01|03|04|05"), in("01|04")};
}

QStringList Voci_tipo_importazione()
{
    // The position in the list is the type number used by Interruttori_importazione and
    // Domanda_importazione, so the entries cannot be reordered on their own.
    return {QStringLiteral("Articoli"),
            QStringLiteral("Catalogo"),
            QStringLiteral("Articoli solo aggiornamento"),
            QStringLiteral("Catalogo solo aggiornamento"),
            QStringLiteral("Catalogo e solo aggiornamento Articoli"),
            QStringLiteral("Articoli e Catalogo solo aggiornamento")};
}

std::vector<Campo_importazione> Righe_importazione(const Tipo_importazione &tipo, Table *articoli, Table *listini,
                                                   Table *artnote, Table *artcata, Tabella &tabm1)
{
    std::vector<Campo_importazione> righe;
    auto titolo = [&righe](const QString &t, bool separa) {
        if (separa)
            righe.push_back({.quale = Campo_importazione::Separatore});
        righe.push_back({.campo_articolo = t, .quale = Campo_importazione::Titolo});
    };
    // Appends one mapping row for each field of t whose type is in tipi. A null table adds no
    // fields, though its heading has been added by then.
    auto campi = [&](Table *t, const QString &nome, int quale, int dal, const QString &tipi,
                     const QStringList &esclusi) {
        if (!t)
            return;
        // The descriptions of TABM1, by the field's position.
        bool descritta = false;
        // On a match the loop leaves tabm1 standing on the record of this table, from which the
        // DESCn fields are read below. Without a match the rows show the bare field names.
        tabm1.SetOrder(0);
        for (tabm1.GoTop(); !tabm1.Eof(); tabm1.Skip())
            if (tabm1.GetTrimString("NOME").compare(nome, Qt::CaseInsensitive) == 0) {
                descritta = true;
                break;
            }
        // n is the field's position in the table and also the number of its description, so
        // skipped fields still count: field 5 reads DESC5 even when field 4 was left out. The
        // companion tables start at 2, which keeps their first field out of the mapping.
        for (int n = dal; n <= t->FieldCount(); ++n) {
            const QChar ty = QChar::fromLatin1(t->FieldType(n));
            const QString f = t->FieldName(n);
            if (!tipi.contains(ty) || esclusi.contains(f))
                continue;
            QString d;
            const std::string campo_desc = "DESC" + std::to_string(n);
            if (descritta && tabm1.FieldNum(campo_desc) > 0)
                d = tabm1.GetTrimString(campo_desc);
            righe.push_back({.campo_articolo = d.isEmpty() ? f : d,
                             .nome = f,
                             .tipo = t->FieldType(n),
                             .lunghezza = t->FieldWidth(n),
                             .decimali = t->FieldDecimals(n),
                             .quale = quale});
        }
    };
    if (tipo.articoli) {
        if (tipo.catalogo)
            titolo(QStringLiteral(" - ARTICOLI"), false);
        campi(articoli, QStringLiteral("ARTICOLI"), Campo_importazione::Articoli, 1, QStringLiteral("CN"), {});
        titolo(QStringLiteral(" - LISTINI AGGIUNTIVI"), true);
        campi(listini, QStringLiteral("LISTINI"), Campo_importazione::Listini, 2, QStringLiteral("CN"), {});
        titolo(QStringLiteral(" - ARTICOLI NOTE"), true);
        campi(artnote, QStringLiteral("ARTNOTE"), Campo_importazione::Note, 2, QStringLiteral("CNM"), {});
    }
    if (tipo.catalogo) {
        if (tipo.articoli)
            titolo(QStringLiteral(" - ARTICOLI CATALOGO"), true);
        // When articles are imported too, CODICE and DESC are already offered among the article
        // fields; Importa_articoli writes the one code and description read from the sheet to both
        // tables.
        campi(artcata, QStringLiteral("ARTCATA"), Campo_importazione::Catalogo, 1, QStringLiteral("CN"),
              tipo.articoli ? QStringList{QStringLiteral("CODICE"), QStringLiteral("DESC")} : QStringList{});
    }
    return righe;
}

// Returns an empty text on success. On an error the mapping row keeps its previous column and
// example.
QString Imposta_colonna(Campo_importazione &c, const QString &testo, const xlsx::SheetBlock &foglio, int riga)
{
    if (c.quale < 0)
        return QStringLiteral("ATTENZIONE ! Riga non modificabile.");
    const QString l = testo.trimmed().toUpper();
    // Clearing the letters removes the association: a row without a column is ignored by both
    // Controlla_mappatura and Importa_articoli.
    if (l.isEmpty()) {
        c.colonna.clear();
        c.esempio.clear();
        c.numero_colonna = 0;
        return {};
    }
    for (QChar ch : l)
        if (ch < u'A' || ch > u'Z')
            return QStringLiteral("ATTENZIONE ! E' possibile selezionare solo le lettere.");
    const int n = xlsx::columnNumber(l);
    // The limit is the sheet's own width: with 28 columns "AB" is accepted, while "AC", column 29,
    // is refused with AB shown as the last one allowed.
    if (n <= 0 || n > foglio.cols)
        return QStringLiteral("Colonna ") + l + QStringLiteral(" maggiore del consentito ( ") +
               lettereColonnaImport(foglio.cols) + QStringLiteral(" )");
    c.colonna = l;
    c.numero_colonna = n;
    // The example is the cell at riga in the chosen column, so it does not follow a later change
    // of starting row by itself.
    c.esempio = foglio.at(riga, n).asText().trimmed();
    return {};
}

QString Controlla_mappatura(const std::vector<Campo_importazione> &campi, int tipo)
{
    bool codice = false, desc = false;
    for (const Campo_importazione &c : campi) {
        if (c.colonna.isEmpty() || c.numero_colonna <= 0)
            continue;
        codice = codice || c.nome == u"CODICE";
        desc = desc || c.nome == u"DESC";
    }
    if (!codice)
        return QStringLiteral("ATTENZIONE !\n\nIl Codice Articolo non è stato associato ad alcuna colonna del file "
                              "Excel.\n\nImpossibile proseguire.");
    // Only type 2, which updates existing articles and adds none, can do without a description.
    if (!desc && tipo != 2)
        return QStringLiteral("ATTENZIONE !\n\nLa Descrizione Articolo non è stata associata ad alcuna colonna del "
                              "file Excel.\n\nImpossibile proseguire.");
    return {};
}

QString Domanda_importazione(int tipo, int righe_foglio, int riga)
{
    const QString n1 = QStringLiteral("Verranno importati nuovi Codici ed aggiornati i Codici");
    const QString art = QStringLiteral("Verranno aggiornati i Codici già presenti in tabella ARTICOLI.");
    const QString cat = QStringLiteral("Verranno aggiornati i Codici già presenti in tabella CATALOGO.");
    // Each group becomes a paragraph of its own; types 4 and 5 touch both tables and so have two.
    QStringList gruppi;
    switch (tipo) {
    case 0:
        gruppi << n1 + QStringLiteral("\ngià presenti in tabella ARTICOLI.");
        break;
    case 1:
        gruppi << n1 + QStringLiteral("\ngià presenti in tabella CATALOGO.");
        break;
    case 2:
        gruppi << art;
        break;
    case 3:
        gruppi << cat;
        break;
    case 4:
        gruppi << n1 + QStringLiteral("\ngià presenti in tabella CATALOGO.") << art;
        break;
    default:
        gruppi << art << cat;
        break;
    }
    QString t = QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE ARTICOLI. ( TIPO AGGIORNAMENTO )");
    for (const QString &g : gruppi)
        t += QStringLiteral("\n\n") + g;
    t += QStringLiteral("\n\nRighe presenti nel foglio Excel selezionato : ") +
         QString::number(righe_foglio - riga + 1) +
         QStringLiteral("\n\nRiga di partenza del primo codice articolo : ") + QString::number(riga) +
         QStringLiteral("\n\nConfermi l'Importazione dei dati ?");
    return t;
}

bool Copie_salvataggio_articoli(const QString &cartella, QStringList &messaggi,
                                const std::function<void(const QString &stato)> &stato)
{
    bool tutte = true;
    // ARTNOTE is copied as two files because its memo texts live in the DBT.
    for (const char *f : {"ARTICOLI.DBF", "LISTINI.DBF", "ARTNOTE.DBF", "ARTNOTE.DBT"}) {
        const QString file = QString::fromLatin1(f);
        const QString dove = Cerca_cartella_file(file);
        // A missing table ends the work at once, leaving the copies already made in place. A copy
        // that fails further down only makes the result false, and the remaining files are still
        // tried.
        if (dove.isEmpty()) {
            messaggi << QStringLiteral("ATTENZIONE !\n\nTabella ") + file + QStringLiteral(" inesistente.") +
                            QStringLiteral("\n\n") + QStringLiteral("Impossibile Proseguire.");
            return false;
        }
        const QFileInfo fi(file);
        QString copia;
        // Takes the first free number, so earlier copies are never overwritten. Only three letters
        // of the name are kept: in an empty folder ARTICOLI.DBF becomes __ART1.DBF, and
        // ARTNOTE.DBF, finding that name taken, becomes __ART2.DBF.
        for (int n = 1;; ++n) {
            copia = QDir(cartella).filePath(QStringLiteral("__") + fi.completeBaseName().left(3) + QString::number(n) +
                                            QLatin1Char('.') + fi.suffix());
            if (!QFileInfo::exists(copia))
                break;
        }
        // Written aside, then under its name: a failed copy leaves nothing.
        const QString provvisorio = copia + QStringLiteral(".tmp");
        // QFile::copy refuses an existing target, so a leftover from an interrupted run would make
        // every new attempt fail.
        QFile::remove(provvisorio);
        if (!QFile::copy(QDir(dove).filePath(file), provvisorio) || !QFile::rename(provvisorio, copia)) {
            if (stato)
                stato(QStringLiteral(" Annullamento copia in corso ..."));
            QFile::remove(provvisorio);
            messaggi << QStringLiteral("ATTENZIONE ! Copia del file ") + file + QStringLiteral(" non riuscita");
            tutte = false;
        }
    }
    return tutte;
}

bool Importa_articoli(const Tabelle_importazione &t, const Dati_importazione &d, const xlsx::SheetBlock &foglio,
                      const std::vector<Campo_importazione> &campi, Esito_importazione &esito,
                      const std::function<bool(int riga, int ultima)> &passo)
{
    // Cleared first, so counts and messages of an earlier run do not survive an early return.
    esito = {};
    const Tipo_importazione tipo = Interruttori_importazione(d.tipo);
    int col_codice = 0, col_desc = 0;
    std::vector<const Campo_importazione *> mappati;
    for (const Campo_importazione &c : campi) {
        if (c.colonna.isEmpty() || c.numero_colonna <= 0 || c.quale < 0)
            continue;
        // CODICE and DESC are kept out of mappati because they are cleaned and written separately
        // for every row. If several rows of the mapping carry one of these names, the first with a
        // column wins. The pointers in mappati refer to campi, which must stay unchanged during
        // the run.
        if (c.nome == u"CODICE") {
            if (!col_codice)
                col_codice = c.numero_colonna;
        } else if (c.nome == u"DESC") {
            if (!col_desc)
                col_desc = c.numero_colonna;
        } else {
            mappati.push_back(&c);
        }
    }
    if (!col_codice) {
        esito.errore = Controlla_mappatura(campi, d.tipo);
        return false;
    }
    std::vector<Tabella *> scritte;
    // All three article tables are held even when no price list or note field is mapped.
    if (tipo.articoli)
        scritte = {t.articoli, t.listini, t.artnote};
    if (tipo.catalogo)
        scritte.push_back(t.artcata);
    // Held exclusive where nobody else has the tables open: the appends
    // stay in memory until the bracket flushes them. Otherwise the whole
    // tables are locked.
    std::unique_ptr<Apertura_esclusiva> esclusiva;
    try {
        esclusiva = std::make_unique<Apertura_esclusiva>(scritte);
    } catch (const TableError &e) {
        esito.errore = QStringLiteral("ATTENZIONE ! Importazione non effettuata.\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    Blocchi_documento blocchi;
    if (!esclusiva->Presa()) {
        // All tables are requested together, and nothing has been written yet if the locks are not
        // obtained. Once they are held, the refresh makes the run see what other workstations
        // wrote before.
        for (Tabella *x : scritte)
            blocchi.Tabella_intera(*x);
        if (!blocchi.Prendi()) {
            esito.errore = QStringLiteral("ATTENZIONE ! Archivi in uso da altri utenti. Impossibile proseguire.");
            return false;
        }
        for (Tabella *x : scritte)
            x->Refresh();
    }
    const QString sigla = d.sigla.trimmed().toUpper();
    const bool fornitore = d.mmcc > 0 && d.ssss > 0;
    // The defaults of a new article, for the fields ARTICOLI has.
    std::vector<std::pair<const char *, QString>> predefiniti;
    // Blank defaults are dropped here, so they never overwrite anything, and a field that ARTICOLI
    // does not have is skipped instead of failing on write.
    if (tipo.articoli)
        for (const auto &[f, v] : {std::pair{"CATEGORIA", &d.categoria},
                                   {"TIPO_PROD", &d.tipo_prod},
                                   {"STATUS", &d.status[0]},
                                   {"STATUSA", &d.status[1]},
                                   {"STATUSB", &d.status[2]},
                                   {"STATUSC", &d.status[3]},
                                   {"STATUSD", &d.status[4]},
                                   {"GRUPPO", &d.gruppo},
                                   {"ALIQUOTA", &d.aliquota},
                                   {"CLASCONTI", &d.classe_sconto},
                                   {"UNITA_MISU", &d.unita_misura}})
            if (!v->trimmed().isEmpty() && t.articoli->FieldNum(f) > 0)
                predefiniti.emplace_back(f, v->trimmed());
    // A companion table none of whose fields is mapped is not visited.
    const auto mappata = [&mappati](int quale) {
        return std::any_of(mappati.begin(), mappati.end(),
                           [quale](const Campo_importazione *c) { return c->quale == quale; });
    };
    const bool con_listini = mappata(Campo_importazione::Listini), con_note = mappata(Campo_importazione::Note);
    Registrazione reg;
    try {
        if (!reg.Inizia(QStringLiteral("Importazione articoli"), Sessione_corrente().Area_1)) {
            esito.errore = QStringLiteral("Registrazione non avviata");
            return false;
        }
        // Each row is set whole in memory, its before-images written in one
        // journal line before its records are.
        reg.Trattieni_giornale(true);
        // The floor of 0 comes before the conversion to unsigned: a starting row well beyond the
        // last one would otherwise wrap round to a huge count.
        const uint32_t righe = uint32_t(std::max(foglio.rows - d.riga + 1, 0));
        // These sets of codes spare a seek for codes not in the tables. A false from Forse is
        // taken as absent, while a true is still confirmed by trovaEsatto, so every appended code
        // must be added to its set; otherwise a second row with the same code would be appended
        // again instead of updating the first.
        Codici_letti in_articoli(tipo.articoli ? t.articoli : nullptr, righe, Codici_letti::Codice),
            in_listini(tipo.articoli && con_listini ? t.listini : nullptr, righe, Codici_letti::Codice),
            in_note(tipo.articoli && con_note ? t.artnote : nullptr, righe, Codici_letti::Codice),
            in_catalogo(tipo.catalogo ? t.artcata : nullptr, righe, codiceCatalogoLetto);
        // Every mapped field of one kind into the current record of tab;
        // a companion record (LISTINI, ARTNOTE) is made at its first value.
        auto campi_di = [&](Tabella &tab, int quale, int r, bool presente, bool compagno, const QString &codice) {
            // With compagno false the caller has already appended or journalled the record. A
            // companion is handled here: an existing one is journalled once, before its first
            // write. For a missing one, cells blank, 12.5, blank skip the first, create the record
            // at the second and write the third as empty. The result tells whether the caller has
            // something to commit.
            bool corrente = presente, scritto = false;
            for (const Campo_importazione *c : mappati) {
                if (c->quale != quale)
                    continue;
                QString testo;
                double numero = 0;
                bool vuoto = false;
                // A cell that cannot be converted leaves the field as it was, and the rest of the
                // row is still imported.
                if (!converti(foglio.at(r, c->numero_colonna), *c, testo, numero, vuoto))
                    continue;
                if (compagno) {
                    if (!corrente) {
                        if (vuoto)
                            continue;
                        reg.Accoda(tab);
                        tab.ReplaceString("CODICE", codice);
                        (&tab == t.listini ? in_listini : in_note).Aggiungi(codice);
                        corrente = true;
                    } else if (!scritto && presente) {
                        reg.Prima_di_modificare(tab);
                    }
                }
                scrivi(tab, *c, testo, numero);
                scritto = true;
            }
            return scritto;
        };
        const int ultima = foglio.rows;
        for (int r = d.riga; r <= ultima; ++r) {
            // Stopping here does not undo anything: the rows already handled are closed by Termina
            // below and the function returns true with abbandonato set.
            if (passo && !passo(r, ultima)) {
                esito.abbandonato = true;
                break;
            }
            const QString codice = foglio.at(r, col_codice).asText().trimmed().toUpper();
            QString desc;
            if (col_desc) {
                desc = foglio.at(r, col_desc).asText();
                // Only the part before the first bar is kept, then at most 90 characters: "Vite M4
                // | zincata" becomes "VITE M4".
                if (const qsizetype bar = desc.indexOf(u'|'); bar >= 0)
                    desc = desc.left(bar).trimmed();
                desc = desc.left(90).trimmed().toUpper();
            }
            // Such rows are passed over without being counted in escluse. A code over 20
            // characters is not cut, since the shortened code could belong to another article.
            if (codice.isEmpty() || (col_desc && desc.isEmpty()) || codice.size() > 20)
                continue;

            if (tipo.articoli) {
                Tabella &art = *t.articoli;
                // bersaglio means the article to update was found, altro that the code exists
                // under another brand. Take code X and brand ABC: if X belongs to ABC it is
                // updated; otherwise "X ABC" is looked up and updated if present. If it is missing
                // too, a new article is made, named "X ABC" when X belongs to another brand and
                // plain X when X is free.
                bool bersaglio = false, altro = false, esclusa = false;
                QString finale = codice, fornitore_art;
                if (in_articoli.Forse(codice) && trovaEsatto(art, 1, codice.leftJustified(20, u' '), [&] {
                        return art.GetTrimString("CODICE").toUpper() == codice;
                    })) {
                    if (art.GetTrimString("ZFORN") == sigla)
                        bersaglio = true;
                    else
                        altro = true;
                }
                // Without a brand no composed code can be made, so a code held by a branded
                // article excludes the row.
                if (!bersaglio && altro && sigla.isEmpty()) {
                    esclusa = true;
                } else if (!bersaglio && !sigla.isEmpty()) {
                    const QString composto = codice + QLatin1Char(' ') + sigla;
                    // CODICE is 20 wide, so a longer composed code could not be stored whole and
                    // the row is excluded.
                    if (composto.size() > 20) {
                        esclusa = true;
                    } else if (in_articoli.Forse(composto) &&
                               trovaEsatto(art, 1, composto.leftJustified(20, u' '),
                                           [&] { return art.GetTrimString("CODICE").toUpper() == composto; })) {
                        bersaglio = true;
                        finale = composto;
                    } else if (altro) {
                        finale = composto;
                        // Keeps the code as the sheet gives it, which the composed article code no
                        // longer shows; it goes into COD_ART_FO.
                        fornitore_art = codice;
                    }
                }
                // The exclusion concerns the article only; the catalogue part below still handles
                // the row. When new articles are not allowed, an unknown code is passed over
                // without being counted.
                if (esclusa)
                    ++esito.escluse;
                else if (bersaglio || tipo.nuovi_articoli) {
                    if (bersaglio) {
                        ++esito.articoli_aggiornati;
                        // Must come before the first Replace, since it is the old content of the
                        // record that has to be kept for undoing.
                        reg.Prima_di_modificare(art);
                    } else {
                        ++esito.articoli_nuovi;
                        reg.Accoda(art);
                        in_articoli.Aggiungi(finale);
                        art.ReplaceString("CODICE", finale);
                        if (!fornitore_art.isEmpty())
                            art.ReplaceString("COD_ART_FO", fornitore_art);
                    }
                    if (col_desc)
                        art.ReplaceString("DESC", desc);
                    // Brand, supplier and defaults are given to new articles only, and before the
                    // mapped fields, so a value from the sheet replaces a default. On an update
                    // they stay untouched unless a column is mapped to them.
                    if (!bersaglio) {
                        if (!sigla.isEmpty())
                            art.ReplaceString("ZFORN", sigla);
                        if (fornitore) {
                            art.ReplaceDouble("MMCC_FORAB", d.mmcc);
                            art.ReplaceDouble("SSSS_FORAB", d.ssss);
                        }
                        for (const auto &[f, v] : predefiniti)
                            art.ReplaceString(f, v);
                    }
                    campi_di(art, Campo_importazione::Articoli, r, true, false, finale);
                    // The companions set beside the article, then all of
                    // the row written once its before-images are journalled.
                    Tabella *compagni[2] = {};
                    for (const auto &[tab, quale, usata, k] :
                         {std::tuple{t.listini, int(Campo_importazione::Listini), con_listini, 0},
                          std::tuple{t.artnote, int(Campo_importazione::Note), con_note, 1}}) {
                        if (!usata)
                            continue;
                        // Looked up under finale, not the sheet's code, so that the companions
                        // follow the article when its code was composed with the brand.
                        const bool presente = (k == 0 ? in_listini : in_note).Forse(finale) &&
                                              trovaEsatto(*tab, 1, finale.leftJustified(20, u' '), [&, tab = tab] {
                                                  return tab->GetTrimString("CODICE").toUpper() == finale;
                                              });
                        if (campi_di(*tab, quale, r, presente, true, finale))
                            compagni[k] = tab;
                    }
                    // Must precede the commits: a record written before its old content is
                    // journalled could not be restored after an interruption.
                    reg.Scrivi_giornale();
                    art.Commit();
                    for (Tabella *x : compagni)
                        if (x)
                            x->Commit();
                }
            }

            if (tipo.catalogo) {
                Tabella &cat = *t.artcata;
                // In the catalogue brand and code together identify a record, so the same code may
                // exist under several brands and no composed code is needed. The key of order 4 is
                // the brand padded to 5 followed by the code padded to 20.
                const bool bersaglio =
                    in_catalogo.Forse(codiceCatalogo(sigla, codice)) &&
                    trovaEsatto(cat, 4, sigla.leftJustified(5, u' ') + codice.leftJustified(20, u' '), [&] {
                        return cat.GetTrimString("ZFORN").toUpper() == sigla &&
                               cat.GetTrimString("CODICE").toUpper() == codice;
                    });
                if (bersaglio || tipo.nuovi_catalogo) {
                    if (bersaglio) {
                        ++esito.catalogo_aggiornati;
                        reg.Prima_di_modificare(cat);
                    } else {
                        ++esito.catalogo_nuovi;
                        reg.Accoda(cat);
                        // Lets a later row with the same brand and code update this record instead
                        // of adding another.
                        in_catalogo.Aggiungi(codiceCatalogo(sigla, codice));
                        cat.ReplaceString("CODICE", codice);
                    }
                    if (col_desc)
                        cat.ReplaceString("DESC", desc);
                    if (!bersaglio) {
                        cat.ReplaceString("ZFORN", sigla);
                        if (fornitore) {
                            cat.ReplaceDouble("MMCC_FORAB", d.mmcc);
                            cat.ReplaceDouble("SSSS_FORAB", d.ssss);
                        }
                        // As with articles, these values are for new records only and are written
                        // before the mapped columns, which can replace them.
                        for (const auto &[f, v] :
                             {std::pair{"ALIQUOTA", &d.aliquota}, std::pair{"CLASCONTI", &d.classe_sconto},
                              std::pair{"UNITA_MISU", &d.unita_misura}})
                            if (!v->trimmed().isEmpty())
                                cat.ReplaceString(f, v->trimmed());
                    }
                    campi_di(cat, Campo_importazione::Catalogo, r, true, false, codice);
                    reg.Scrivi_giornale();
                    cat.Commit();
                }
            }
        }
        if (!reg.Termina()) {
            // The counts are cleared along with the undo, so the caller cannot report rows that
            // were not kept.
            reg.Annulla(false);
            esito = {};
            esito.errore = QStringLiteral("ATTENZIONE ! Importazione non registrata. Fine Lavoro");
            return false;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito = {};
        esito.errore = QStringLiteral("ATTENZIONE ! Importazione non effettuata.\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString Messaggio_importazione(int tipo, const Esito_importazione &e)
{
    const Tipo_importazione k = Interruttori_importazione(tipo);
    // Tested before abbandonato, so a run stopped before its first write gets this message and not
    // the one about a partial import. The excluded rows are not shown in this case.
    if (e.articoli_nuovi + e.articoli_aggiornati + e.catalogo_nuovi + e.catalogo_aggiornati == 0)
        return QStringLiteral("ATTENZIONE !\n\nNessun Codice Articolo Importato o Aggiornato.");
    QString t =
        QStringLiteral("ATTENZIONE !\n\n") + (e.abbandonato ? QStringLiteral("IMPORTAZIONE PARZIALMENTE EFFETTUATA.")
                                                            : QStringLiteral("IMPORTAZIONE TERMINATA."));
    if (k.articoli) {
        t += QStringLiteral("\n\nARTICOLI\n\n");
        // The line for new codes appears only for types that may add them.
        if (k.nuovi_articoli)
            t += QStringLiteral("Nuovi : ") + QString::number(e.articoli_nuovi) + QStringLiteral("\n");
        t += QStringLiteral("Aggiornati : ") + QString::number(e.articoli_aggiornati);
    }
    if (k.catalogo) {
        t += QStringLiteral("\n\nARTICOLI DA CATALOGO\n\n");
        if (k.nuovi_catalogo)
            t += QStringLiteral("Nuovi : ") + QString::number(e.catalogo_nuovi) + QStringLiteral("\n");
        t += QStringLiteral("Aggiornati : ") + QString::number(e.catalogo_aggiornati);
    }
    t += QStringLiteral("\n\nRIGHE ESCLUSE DALL'IMPORTAZIONE : ") + QString::number(e.escluse);
    return t;
}

bool Reindex_importazione(const Tabelle_importazione &t, bool dopo, QStringList &errori,
                          const std::function<void(const QString &stato)> &stato)
{
    errori.clear();
    struct Indice
    {
        Tabella *tabella;
        const char *stato, *prima, *poi;
        int ordine;
    };
    // With dopo set the catalogue entry is null and gets skipped, which is why its second text is
    // empty. The last number is the order left active: 4 for the catalogue and 1 for the others,
    // the same orders Importa_articoli seeks on.
    const Indice indici[] = {
        {dopo ? nullptr : t.artcata, " Reindex Articoli del Catalogo", "Articoli Catalogo.", "", 4},
        {t.articoli, " Reindex Articoli", "Articoli di Magazzino.", "Articoli", 1},
        {t.listini, " Reindex Articoli Listini", "Articoli Listini.", "Articoli Listini", 1},
        {t.artnote, " Reindex Articoli Note", "Articoli Note.", "Articoli Note", 1}};
    for (const Indice &i : indici) {
        if (!i.tabella)
            continue;
        if (stato)
            stato(QString::fromLatin1(i.stato));
        try {
            i.tabella->Reindex();
            // Only the note table is packed, and only in the pass after the import.
            if (dopo && i.tabella == t.artnote)
                i.tabella->Pack();
            i.tabella->SetOrder(i.ordine);
            i.tabella->GoTop();
        } catch (const TableError &) {
            const bool note = i.tabella == t.artnote;
            errori << QStringLiteral("ATTENZIONE !\n\nImpossibile effettuare il reindex degli ") +
                          QString::fromLatin1(dopo ? i.poi : i.prima) +
                          QStringLiteral("\n\nN.B.\nE' OBBLIGATORIO CONTATTARE L'ASSISTENZA, PRIMA DI POTER\n"
                                         "UTILIZZARE LA QUADRA, PER UFFETTUARE LA ") +
                          (note ? QStringLiteral("\nRIGENERAZIONE DEGLI") : QStringLiteral("RIGENERAZIONE\nDEGLI")) +
                          QStringLiteral(" INDICI MANUALMENTE.\n\nFine Lavoro.");
            // Before the import the first failure stops everything, as there is no point going on
            // with a broken index. Afterwards the remaining tables are still reindexed and every
            // failure is collected in errori.
            if (!dopo)
                return false;
        }
    }
    return errori.isEmpty();
}

} // namespace vorn
