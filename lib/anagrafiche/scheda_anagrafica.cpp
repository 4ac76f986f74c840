/*
 * Gathers a customer's or supplier's master data, bank details, agent and notes into text, either
 * for an information box or for the labels of a document. The field readers at the top give empty
 * or zero for a column the table lacks, so customer and supplier tables go through the same code.
 * The box routine and the address block move the caller's table to the requested record and leave
 * it there, while the document labels come from the record already current. Agents and notes are
 * read from tables the box routine opens for itself.
 */
#include "lib/anagrafiche/scheda_anagrafica.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace vorn {

namespace {

// A column the table lacks reads like an empty one, so callers can ask for fields that one of the
// two tables may not have.
QString campo(const Tabella &t, const char *nome)
{
    return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString();
}

double numero(const Tabella &t, const char *nome)
{
    return t.FieldNum(nome) > 0 ? t.GetDouble(nome) : 0.0;
}

// An empty value adds no line at all, so optional fields can be passed without a test at the call.
void sePieno(QStringList &righe, const char *etichetta, const QString &valore)
{
    if (!valore.isEmpty())
        righe << QString::fromUtf8(etichetta) + valore;
}

// The space goes in only between two filled parts, so skipped parts leave no leading or double
// space: "", "ROMA", "", "RM" gives "ROMA RM".
void unisci(QString &testo, const QString &valore)
{
    if (valore.isEmpty())
        return;
    if (!testo.isEmpty())
        testo += u' ';
    testo += valore;
}

} // namespace

// Collects the lines in righe and shows them in one go at the end. With solo_note the whole master
// data part is skipped and a missing or blank note ends in false without a box.
bool Informazioni_cliente_fornitore(Tabella &conti, int record, bool cliente, bool solo_note)
{
    if (record < 1 || !conti.IsOpen())
        return false;
    Clessidra attesa;
    conti.Refresh();
    conti.Go(uint32_t(record));
    if (conti.Eof())
        return false;
    // The account number is taken now because it is the key of the notes further down.
    const int mmcc = conti.GetInteger("MMCC");
    const int ssss = conti.GetInteger("SSSS");

    QStringList righe;
    if (!solo_note) {
        righe << (cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE"));
        righe << campo(conti, "RAG_SOC");
        righe << campo(conti, "INDIRIZZO");
        // The space that separates postcode and town is stripped again when the postcode is empty,
        // so the line then starts with the town: "00100", "ROMA", "RM" gives "00100 ROMA RM".
        QString cap = campo(conti, "CAP") + QStringLiteral(" ");
        while (cap.startsWith(u' '))
            cap.remove(0, 1);
        righe << cap + campo(conti, "LOCALITA") + QStringLiteral(" ") + campo(conti, "PROVINCIA");
        righe << QString();
        if (cliente) {
            const double s1 = numero(conti, "SCONTO_1"), s2 = numero(conti, "SCONTO_2");
            // One discount above 0 is enough to show the pair; the blank line after it belongs to
            // the same condition.
            if (s1 > 0 || s2 > 0)
                righe << QStringLiteral("% SCONTO 1 e 2 : ") + Decimale_o_vuoto(s1) + QStringLiteral(" / ") +
                             Decimale_o_vuoto(s2)
                      << QString();
            sePieno(righe, "TELEFONO : ", campo(conti, "TELEFONO"));
            sePieno(righe, "TELEFONO UFFICIO : ", campo(conti, "TELUFF"));
            sePieno(righe, "CELLULARE : ", campo(conti, "CELLULARE"));
            sePieno(righe, "FAX : ", campo(conti, "TELEFAX"));
            sePieno(righe, "NOTE 1 : ", campo(conti, "NOTE1"));
            sePieno(righe, "NOTE 2 : ", campo(conti, "NOTE2"));
            sePieno(righe, "EMAIL : ", campo(conti, "EMAIL"));
            sePieno(righe, "Responsabile : ", campo(conti, "RESPONSABI"));
        } else {
            sePieno(righe, "TELEFONO : ", campo(conti, "TELEFONO"));
            sePieno(righe, "FAX : ", campo(conti, "TELEFAX"));
            sePieno(righe, "NOTE 1 : ", campo(conti, "NOTE1"));
            sePieno(righe, "NOTE 2 : ", campo(conti, "NOTE2"));
            sePieno(righe, "EMAIL : ", campo(conti, "EMAIL"));
            sePieno(righe, "Responsabile : ", campo(conti, "RESPONSABI"));
            sePieno(righe, "TELEFONO RESPONSABILE : ", campo(conti, "TELRES"));
            sePieno(righe, "CELLULARE : ", campo(conti, "CELLULARE"));
        }

        const QString banca = campo(conti, "BANCAAPPO"), iban = campo(conti, "IBAN"),
                      agenzia = campo(conti, "DIPENDENZA"), cc = campo(conti, "NUM_CC");
        // Any one of bank, IBAN, branch or account number opens the section. Abi, Cab and Swift
        // code do not open it by themselves, they are added once it is open.
        if (!banca.isEmpty() || !iban.isEmpty() || !agenzia.isEmpty() || !cc.isEmpty()) {
            righe << QString() << QStringLiteral("RIFERIMENTI BANCARI");
            sePieno(righe, "  Banca : ", banca);
            sePieno(righe, "  Agenzia : ", agenzia);
            sePieno(righe, "  C/C : ", cc);
            sePieno(righe, "  Abi : ", Decimale_o_vuoto(numero(conti, "CABI")));
            sePieno(righe, "  Cab : ", Decimale_o_vuoto(numero(conti, "CAB")));
            sePieno(righe, "  IBAN : ", iban);
            sePieno(righe, "  Swift Code : ", campo(conti, "SWIFT"));
        }

        // The agent code doubles as the record number in AGENTI. Suppliers get 0 and skip the
        // section.
        const int agente = cliente ? int(numero(conti, "COD_AGE")) : 0;
        if (agente > 0) {
            std::unique_ptr<Tabella> agenti;
            Tabella catalogo(QStringLiteral("TABM2"));
            // The order of the tests matters: the table must exist and be open before its record
            // count can bound the code. A code beyond the last record adds no agent lines.
            if (Crea_tabella_dinamica(agenti, QStringLiteral("AGENTI")) &&
                Apri_archivi(false, {agenti.get()}, {}, catalogo, true) && uint32_t(agente) <= agenti->RecCount()) {
                agenti->Go(uint32_t(agente));
                if (!agenti->Eof() && !agenti->IsDeleted()) {
                    righe << QString()
                          << QStringLiteral("AGENTE : ") + Intero_o_vuoto(agente) + QStringLiteral(" ") +
                                 agenti->GetTrimString("NOMINATIVO");
                    // The commission comes from the customer's own record, not from the agent's.
                    const double provvigione = numero(conti, "PROV_AGENT");
                    if (provvigione > 0)
                        righe << QStringLiteral("% PROVVIGIONE : ") + Decimale_o_vuoto(provvigione);
                    righe << QString();
                }
            }
        }
    }

    bool note_piene = false;
    {
        // The inner block closes the notes table and the catalogue before the box is shown.
        std::unique_ptr<Tabella> note;
        Tabella catalogo(QStringLiteral("TABM2"));
        const QString nome = cliente ? QStringLiteral("CLINOTE") : QStringLiteral("FORNOTE");
        if (Crea_tabella_dinamica(note, nome) && Apri_archivi(false, {note.get()}, {}, catalogo, true)) {
            note->Refresh();
            note->SetOrder(1);
            // Both numbers are right-aligned in four places, so account 12 / 345 gives "  12 345".
            // The same key as lower and upper limit narrows the table to this account's notes.
            const QString chiave = QStringLiteral("%1%2").arg(mmcc, 4).arg(ssss, 4);
            note->SetScope(chiave, chiave);
            note->GoTop();
            bool prima = true;
            for (; !note->Eof(); note->Skip(1)) {
                // The heading is written on the first note row, so an account without rows gets
                // none. The blank line before it is needed only when master data precede it.
                if (prima) {
                    if (!solo_note)
                        righe << QString();
                    righe << QStringLiteral("NOTE");
                    prima = false;
                }
                const QString testo = note->GetString("NOTE");
                // One row with visible text is enough; blank rows do not count here but still go
                // into the box, which keeps the spacing of the notes.
                note_piene = note_piene || !testo.trimmed().isEmpty();
                // Only trailing blanks go; indentation at the start of a note line is kept.
                righe << QString(testo).remove(QRegularExpression(QStringLiteral("\\s+$")));
            }
            note->ClearScope();
        }
    }

    if (solo_note && !note_piene)
        return false;
    Mostra_informazioni(cliente ? QStringLiteral("Informazioni Cliente") : QStringLiteral("Informazioni Fornitore"),
                        righe);
    return true;
}

// Reads the current record without moving the table, so the caller must have placed conti on the
// right account first.
Testi_partner Testi_partner_documento(const Tabella &conti, bool cliente)
{
    Testi_partner t;
    QString aggiunta = campo(conti, "DE_AGG1") + u' ';
    // With an empty DE_AGG1 the loop removes the added space too, so RAG_SOC and DE_AGG2 are not
    // separated by two spaces.
    while (aggiunta.startsWith(u' '))
        aggiunta.remove(0, 1);
    t.nome = (campo(conti, "RAG_SOC") + u' ' + aggiunta + (cliente ? campo(conti, "DE_AGG2") : QString())).trimmed();
    // Filled parts are each followed by the separator and the province closes the text: "VIA ROMA
    // 1 - 00100 - ROMA - RM".
    for (const char *nome : {"INDIRIZZO", "CAP", "LOCALITA"})
        if (const QString v = campo(conti, nome); !v.isEmpty())
            t.indirizzo += v + QStringLiteral(" - ");
    t.indirizzo += campo(conti, "PROVINCIA");
    // Label, number and separator are added together, so an empty number leaves no trace of its
    // label.
    const auto telefono = [&](const char *etichetta, const char *nome, const char *dopo) {
        if (const QString v = campo(conti, nome); !v.isEmpty())
            t.telefoni += QString::fromLatin1(etichetta) + v + QString::fromLatin1(dopo);
    };
    if (cliente)
        telefono("Tel. ", "TELUFF", " - ");
    telefono("Tel. ", "TELEFONO", " - ");
    if (!cliente)
        telefono("Tel.Resp. ", "TELRES", " - ");
    telefono("Cell. ", "CELLULARE", " - ");
    telefono("Fax ", "TELEFAX", "");
    return t;
}

// The text is cleared first, so an invalid record, a closed table or an unknown tipo all give an
// empty text.
void Indirizzo_cliente_testo(int record, int tipo, bool cliente, bool rileggi, Tabella &conti, QString &testo)
{
    testo.clear();
    if (record <= 0 || !conti.IsOpen())
        return;
    if (rileggi)
        conti.Refresh();
    conti.Go(uint32_t(record));
    if (conti.Eof())
        return;
    switch (tipo) {
    case 1:
        unisci(testo, campo(conti, "RAG_SOC"));
        unisci(testo, campo(conti, "DE_AGG1"));
        if (cliente)
            unisci(testo, campo(conti, "DE_AGG2"));
        break;
    case 2: {
        testo = campo(conti, "INDIRIZZO");
        const QString cap = campo(conti, "CAP");
        // The dash stands only between street and postcode: "VIA ROMA 1 - 00100 ROMA RM". Without
        // a street the line starts at the postcode.
        if (!cap.isEmpty())
            testo += (testo.isEmpty() ? QString() : QStringLiteral(" - ")) + cap;
        unisci(testo, campo(conti, "LOCALITA"));
        unisci(testo, campo(conti, "PROVINCIA"));
        break;
    }
    case 3:
        unisci(testo, campo(conti, "CAP"));
        unisci(testo, campo(conti, "LOCALITA"));
        unisci(testo, campo(conti, "PROVINCIA"));
        break;
    case 4: {
        // The label is joined to the number before unisci sees it; otherwise the label of an empty
        // number would still be printed.
        auto conEtichetta = [&](const char *etichetta, const char *nome) {
            const QString v = campo(conti, nome);
            if (!v.isEmpty())
                unisci(testo, QString::fromLatin1(etichetta) + v);
        };
        if (cliente)
            conEtichetta("Tel. ", "TELUFF");
        conEtichetta("Tel. ", "TELEFONO");
        conEtichetta("Cell. ", "CELLULARE");
        conEtichetta("Fax ", "TELEFAX");
        if (!cliente)
            conEtichetta("Tel.Res. ", "TELRES");
        break;
    }
    default:
        break;
    }
}

} // namespace vorn
