/*
 * Checks the lines of a document one by one and words the messages about them. Righe_viste holds
 * what the walk has met so far (articles, chassis, kinds of unit) and whether its two questions
 * are still to be asked, so one object must serve one whole walk. Its methods that return bool ask
 * the user themselves and tell whether the line may stand; those that return a QString give the
 * text of an error, empty when there is none, and leave showing it to the caller.
 */
#include "lib/documenti/base/controlli_righe_documento.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "platform/table/table.h"

namespace vorn {

// All three must be blank or zero: a line with no code but with an amount still counts as filled.
bool Riga_vuota_documento(const Table &b, const char *campo_qta)
{
    return b.GetTrimString("ARTICOLO").isEmpty() && b.GetDouble(campo_qta) == 0 && b.GetDouble("IMPORTO") == 0;
}

namespace {

// Pads to 20 characters so that "AB1" and "AB1  " give one key; a longer text is not cut.
QString chiave20(const QString &testo)
{
    return testo.leftJustified(20, u' ');
}
} // namespace

QString Suffisso_riga(uint32_t riga)
{
    return QStringLiteral(", alla Riga N° ") + QString::number(riga);
}

Scelta_verifica Verifica_riga(uint32_t riga, const QString &motivo, const QString &codice, const QString &descrizione)
{
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(riga) + QStringLiteral("\n\n") + motivo +
            QStringLiteral("\n\nCodice : ") + codice.trimmed() + QStringLiteral("\nDescrizione : ") +
            descrizione.trimmed() + QStringLiteral("\n\nCosa fare ?"),
        QStringLiteral(" Verifica "),
        {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
    // The answer is cast by its number, so the order of the buttons above must follow the values 1
    // to 3 of Scelta_verifica; any other result becomes chiusa.
    return scelta >= 1 && scelta <= 3 ? Scelta_verifica(scelta) : Scelta_verifica::chiusa;
}

bool Password_riga(const QString &testo)
{
    return Richiesta_password_amministratore(QString(), testo + QStringLiteral("\n\nInputare la password."),
                                             PSW_AMMINISTRATORE, QString());
}

bool Quantita_zero_ammessa(int politica, const QString &testo)
{
    // Policies 1 and 2 ask for the administrator password; any other value leaves it at a yes or
    // no question.
    if (politica == 1 || politica == 2)
        return Password_riga(testo);
    return Chiedi_conferma(testo + QStringLiteral(". Accetti ?"), QStringLiteral("Controllo"), 292) == Si;
}

namespace {
// The answer of the box for one of the two questions.
bool risposta(Scelta_verifica s, bool &domanda, bool chiusura_accetta)
{
    // "Accetta tutti" clears the caller's flag, so the question is not put again for later lines;
    // a box closed without a choice accepts only with chiusura_accetta.
    if (s == Scelta_verifica::accetta_tutti)
        domanda = false;
    return s == Scelta_verifica::accetta || s == Scelta_verifica::accetta_tutti ||
           (s == Scelta_verifica::chiusa && chiusura_accetta);
}
} // namespace

bool Righe_viste::Prezzo_zero(uint32_t riga, const QString &codice, const QString &descrizione)
{
    if (!chiedi_prezzo)
        return true;
    return risposta(Verifica_riga(riga, QStringLiteral("Codice con Prezzo non specificato."), codice, descrizione),
                    chiedi_prezzo, chiusura_accetta);
}

bool Righe_viste::Prezzo_zero(int politica, const QString &testo, uint32_t riga, const QString &codice,
                              const QString &descrizione)
{
    // This way goes past chiedi_prezzo, so an earlier "Accetta tutti" does not spare the password
    // on later lines.
    if (politica == 1 || politica == 2)
        return Password_riga(testo);
    return Prezzo_zero(riga, codice, descrizione);
}

bool Righe_viste::Articolo(uint32_t riga, const QString &codice, const QString &descrizione)
{
    if (!chiedi_ripetuti)
        return true;
    // The first passage of a code only records it, the next one asks. With maiuscole "ab1" and
    // "AB1" are the same article.
    const QString k = chiave20(maiuscole ? codice.toUpper() : codice);
    if (articoli.contains(k) &&
        !risposta(Verifica_riga(riga, QStringLiteral("Articolo movimentato più volte."), codice, descrizione),
                  chiedi_ripetuti, chiusura_accetta))
        return false;
    articoli.insert(k);
    return true;
}

// A blank or repeated chassis is refused with no question. The comparison ignores case and outer
// blanks; esteso changes only the message, which then shows the chassis padded to 20.
QString Righe_viste::Telaio(uint32_t riga, const QString &mezzo, const QString &telaio, bool esteso)
{
    const QString t = telaio.trimmed().toUpper();
    const QString fine =
        QStringLiteral(".\n\nRiga n° ") + QString::number(riga) + QStringLiteral(". Impossibile confermare");
    if (t.isEmpty())
        return QStringLiteral("ATTENZIONE !\n\nMezzo ") + mezzo.trimmed() +
               QStringLiteral(" con Telaio non specificato") + fine;
    const QString k = chiave20(t);
    if (telai.contains(k))
        return QStringLiteral("ATTENZIONE !\n\nTelaio ") + (esteso ? k : t) + QStringLiteral(" movimentato più volte") +
               fine;
    telai.insert(k);
    return {};
}

QString Righe_viste::Unita_iva(const QString &speciale, bool a_importo, const QString &um)
{
    // These lines leave both flags alone. The isEmpty test is needed because contains() of an
    // empty string is true, which would let lines without a special code skip the check.
    if (a_importo || (!speciale.isEmpty() && QStringLiteral(".1.3.4.5.9").contains(speciale)))
        return {};
    (um.trimmed().toUpper() == u"IM" ? omaggio_costo : altre_unita) = true;
    // The flags stay set for the whole walk: a line in IM followed by one in another unit gives
    // the error on the second.
    if (omaggio_costo && altre_unita)
        return QStringLiteral("ATTENZIONE ! Impossibile selezionare nello stesso documento Iva Omaggio a Costo e "
                              "Normale");
    return {};
}

QString Testo_unita_errata(const QString &codice, const QString &um, uint32_t riga)
{
    return QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\" con Unità di Misura ") + um +
           QStringLiteral(" errata") + Suffisso_riga(riga);
}

QString Testo_conto_costo_omaggio(const QString &codice, uint32_t riga)
{
    return QStringLiteral("ATTENZIONE !\n\nCodice \"") + codice + QStringLiteral("\"") + Suffisso_riga(riga) +
           QStringLiteral("\n\nCodice Contabile per il giroconto del Costo Iva Omaggio\nnon specificato in Tabella "
                          "di Aggancio");
}

QString Controllo_conto_merci_riga(const Conto_merci_riga &riga)
{
    const QString &tipo = riga.tipo, &codice = riga.codice;
    const int mmcc = riga.mmcc, ssss = riga.ssss;
    const bool richiesto = riga.richiesto, parziale = riga.parziale;
    if (tipo != u"A" && (mmcc <= 0 || ssss <= 0))
        return richiesto ? QStringLiteral("ATTENZIONE ! Codice ") + codice +
                               QStringLiteral(" con codice merci/spese non specificato")
                         : QString();
    // Only type A can still have a part missing here. An mmcc of 70 with ssss 0 passes when
    // parziale is false, but goes on to the account search when it is true.
    if (parziale ? (mmcc <= 0 && ssss <= 0) : (mmcc <= 0 || ssss <= 0))
        return {};
    Conto_cercato conto{.piacon = riga.piacon,
                        .clienti = riga.clienti,
                        .fornitor = riga.fornitor,
                        .mmcc = mmcc,
                        .ssss = ssss,
                        .tipo = QStringLiteral("P")};
    if (Trova_conto(conto) > 0)
        return {};
    return QStringLiteral("ATTENZIONE ! Codice ") + codice +
           QStringLiteral(" con codice merci/spese errato o inesistente");
}

} // namespace vorn
