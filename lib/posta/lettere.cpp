/*
 * Builds the HTML of letters from templates in which optional blocks sit inside HTML comments and
 * values are marked by names starting with "__V". Tipo_lettera_di supplies the marks for each kind
 * of addressee, and the template checks are meant to run before the bodies are built. Composizione
 * first puts numbered tokens in place of the names and inserts the real values only in fine(), so
 * a value is never searched for placeholders. Lotti_nascosti splits the addresses into groups.
 */
#include "lib/posta/lettere.h"

#include <algorithm>

namespace vorn {

// The returned reference stays valid for the whole run, since the three descriptions are static
// and built once.
const Tipo_lettera &Tipo_lettera_di(Destinatari_lettera d)
{
    // The last two values allow up to two address lines under the name and the courtesy block.
    static const Tipo_lettera clienti{QStringLiteral("Lettera Clienti"),
                                      QStringLiteral("<!-- iniziocliente"),
                                      QStringLiteral("finecliente -->"),
                                      QStringLiteral("__VCLIENTE"),
                                      QStringLiteral("__VCLICOM"),
                                      2,
                                      true};
    static const Tipo_lettera agenti{QStringLiteral("Lettera Agenti"),
                                     QStringLiteral("<!-- inizioagente"),
                                     QStringLiteral("fineagente -->"),
                                     QStringLiteral("__VAGENTE"),
                                     QString(),
                                     0,
                                     false};
    static const Tipo_lettera fornitori{QStringLiteral("Lettera Fornitori"),
                                        QStringLiteral("<!-- iniziofornitore"),
                                        QStringLiteral("finefornitore -->"),
                                        QStringLiteral("__VFORNITORE"),
                                        QStringLiteral("__VFORCOM"),
                                        1,
                                        false};
    switch (d) {
    case Destinatari_lettera::Agenti:
        return agenti;
    case Destinatari_lettera::Fornitori:
        return fornitori;
    case Destinatari_lettera::Clienti:
        break;
    }
    // Reached for Clienti and for a value outside the enumeration.
    return clienti;
}

QString Modello_lettera_mancante(const Tipo_lettera &tipo)
{
    return QStringLiteral("ATTENZIONE !\n\nIl file \"") + tipo.modello +
           QStringLiteral(".htm\" per la preparazione del messaggio\nè inesistente. Conttatare l'assistenza.\n\n"
                          "Impossibile inviare l'email.");
}

// An empty result means the template can be used. The check matters because Corpo_lettera silently
// passes over a mark it does not find, so the text or the addressee would just be absent from the
// letter.
QString Verifica_modello_lettera(const QString &html, const Tipo_lettera &tipo)
{
    const QString file = tipo.modello + QStringLiteral(".htm");
    if (!html.contains(QStringLiteral("__VTESTO")))
        return QStringLiteral("ATTENZIONE !\n\nLa variabile del Testo non è presente nel file \"") + file +
               QStringLiteral("\".\n\nConttatare l'assistenza.\n\nImpossibile inviare l'email.");
    if (!html.contains(tipo.inizio) || !html.contains(tipo.fine))
        return QStringLiteral("ATTENZIONE !\n\nLe variabili di controllo intestazione non sono presenti nel file \"") +
               file + QStringLiteral("\".\n\nConttatare l'assistenza.\n\nImpossibile inviare l'email.");
    return {};
}

namespace {

// The template with each value's place held by a token that no
// replacement can match; the values go in at the end.
class Composizione
{
public:
    // Characters 1 and 2 delimit the tokens, so they are removed from the template to leave the
    // tokens as their only source.
    explicit Composizione(QString html) : m_html(std::move(html)) { m_html.remove(QChar(1)).remove(QChar(2)); }
    void togli(const QString &marcatore)
    {
        // Only the first occurrence goes, and a missing mark is no error. Removing both the
        // opening and the closing mark turns a commented block into visible markup.
        const qsizetype i = m_html.indexOf(marcatore);
        if (i >= 0)
            m_html.remove(i, marcatore.size());
    }
    // html: the value is already markup made of escaped parts.
    void metti(const QString &segnaposto, const QString &html, bool ovunque = false)
    {
        // The token is made before the value is stored, so its number is the index the value is
        // about to get. The value is stored even when the placeholder is absent, which keeps
        // numbers and indexes aligned.
        const QString t = token();
        m_valori.push_back(html);
        if (ovunque) {
            m_html.replace(segnaposto, t);
            return;
        }
        const qsizetype i = m_html.indexOf(segnaposto);
        if (i >= 0)
            m_html.replace(i, segnaposto.size(), t);
    }
    const QString &testo() const { return m_html; }
    void imposta(QString html) { m_html = std::move(html); }
    QString fine() const
    {
        // A text that itself contains "__VDITTARAG" comes out unchanged, because the placeholders
        // are already gone by now. The closing character keeps token 1 from matching the start of
        // token 10.
        QString out = m_html;
        for (size_t i = 0; i < m_valori.size(); ++i)
            out.replace(QChar(1) + QString::number(i) + QChar(2), m_valori[i]);
        return out;
    }

private:
    QString token() const { return QChar(1) + QString::number(m_valori.size()) + QChar(2); }
    QString m_html;
    std::vector<QString> m_valori;
};

QString testo_html(const QString &t)
{
    // Escaping comes first, or the line breaks added afterwards would be escaped too. The CR LF
    // pair is replaced before the single characters, so it yields one break and not two.
    QString v = t.toHtmlEscaped();
    return v.remove(QChar(1))
        .remove(QChar(2))
        .replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"))
        .replace(QLatin1Char('\n'), QStringLiteral("<BR>"))
        .replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
}

void metti_ditta(Composizione &c, const Ditta_lettera &ditta);

} // namespace

QString Corpo_lettera(const QString &modello, const Tipo_lettera &tipo, const Destinatario_lettera *d,
                      const QString &testo, const Ditta_lettera &ditta)
{
    Composizione c(modello);
    // With a null d the marks stay in place and the addressee block remains an HTML comment.
    if (d) {
        const QString ragione = d->ragione.trimmed();
        c.togli(tipo.inizio);
        c.togli(tipo.fine);
        if (!tipo.composto.isEmpty()) {
            QString composto = testo_html(ragione);
            // A blank line is skipped but still uses up its place: with a limit of 2, the lines
            // "Via Roma 1", "" and "Torino" give only the first.
            for (int i = 0; i < std::min<int>(tipo.righe, int(d->righe.size())); ++i)
                if (!d->righe.at(i).trimmed().isEmpty())
                    composto += QStringLiteral("<BR>") + testo_html(d->righe.at(i).trimmed());
            c.metti(tipo.composto, composto);
        }
        c.metti(tipo.nome, testo_html(ragione));
        // Without a courtesy name the block keeps its comment marks and does not show.
        if (tipo.cortese && !d->cortese.trimmed().isEmpty()) {
            c.togli(QStringLiteral("<!-- iniziocortese"));
            c.togli(QStringLiteral("finecortese -->"));
            c.metti(QStringLiteral("__VCORTESE"), testo_html(d->cortese.trimmed()));
        }
    }
    c.metti(QStringLiteral("__VTESTO"), testo_html(testo));
    metti_ditta(c, ditta);
    return c.fine();
}

namespace {

void metti_ditta(Composizione &c, const Ditta_lettera &ditta)
{
    const QString piva = ditta.partita.trimmed(), cfis = ditta.codfisc.trimmed();
    // Only the company name is replaced wherever it occurs; the other values fill their first
    // placeholder.
    c.metti(QStringLiteral("__VDITTARAG"), testo_html(ditta.ragione.trimmed()), true);
    c.metti(QStringLiteral("__VDITTAIND"), testo_html(ditta.indirizzo.trimmed()));
    c.metti(QStringLiteral("__VDITTALOC"), testo_html(ditta.localita.trimmed()));
    // The label is added only to a filled value, so no bare "P.Iva" is printed.
    c.metti(QStringLiteral("__VDITTAPIV"), piva.isEmpty() ? QString() : testo_html(QStringLiteral("P.Iva ") + piva));
    c.metti(QStringLiteral("__VDITTACFI"),
            cfis.isEmpty() ? QString() : testo_html(QStringLiteral("Cod.Fisc. ") + cfis));
}

const QString kInizio_ean = QStringLiteral("<!-- inizioEAN"), kFine_ean = QStringLiteral("fineEAN -->");

} // namespace

bool Modello_ean_valido(const QString &html)
{
    return html.contains(kInizio_ean) && html.contains(kFine_ean);
}

// Repeats the block between the EAN marks once per row. The result is empty when a mark is missing
// or there are no rows.
QString Corpo_lettera_ean(const QString &modello, const Destinatario_lettera &d,
                          const std::vector<Codice_ean_variato> &righe, const Ditta_lettera &ditta)
{
    Composizione c(modello);
    metti_ditta(c, ditta);
    // The text is taken after the company data went in, because the tokens change its length and
    // the positions below refer to this text.
    const QString t = c.testo();
    // The closing mark is searched from the opening one onwards, so one standing earlier is not
    // taken.
    const qsizetype a = t.indexOf(kInizio_ean), b = t.indexOf(kFine_ean, a < 0 ? 0 : a);
    if (a < 0 || b < 0 || righe.empty())
        return {};
    // The addressee is filled in only in the part before the block, and here all the address lines
    // are used, without the limit of Corpo_lettera.
    c.imposta(t.left(a));
    c.togli(QStringLiteral("<!-- iniziocliente"));
    c.togli(QStringLiteral("finecliente -->"));
    QString composto = testo_html(d.ragione.trimmed());
    for (const QString &r : d.righe)
        if (!r.trimmed().isEmpty())
            composto += QStringLiteral("<BR>") + testo_html(r.trimmed());
    c.metti(QStringLiteral("__VCLICOM"), composto);
    QString corpo = c.testo();
    const QString blocco = t.mid(a + kInizio_ean.size(), b - a - kInizio_ean.size());
    for (const Codice_ean_variato &r : righe) {
        // Each row starts from a fresh copy of the block, but the stored values keep growing, so
        // each row has its own token numbers and fine() can fill all rows in one pass.
        c.imposta(blocco);
        c.metti(QStringLiteral("__VCODICE"), testo_html(r.codice.trimmed()));
        c.metti(QStringLiteral("__VDESC"), testo_html(r.descrizione.trimmed().toLower()));
        c.metti(QStringLiteral("__VNEWEAN"), testo_html(r.nuovo.trimmed()));
        c.metti(QStringLiteral("__VOLDEAN"), testo_html(r.precedente.trimmed()));
        c.metti(QStringLiteral("__VDATA"), testo_html(r.data.toString(QStringLiteral("dd.MM.yyyy"))));
        corpo += c.testo();
    }
    c.imposta(corpo + t.mid(b + kFine_ean.size()));
    return c.fine();
}

std::vector<QStringList> Lotti_nascosti(const QStringList &indirizzi, int massimo)
{
    std::vector<QStringList> lotti;
    // A maximum below 1 becomes 1, otherwise the loop would not advance. Five addresses with a
    // maximum of 2 give groups of 2, 2 and 1; no addresses give no groups.
    const int n = std::max(1, massimo);
    for (qsizetype i = 0; i < indirizzi.size(); i += n)
        lotti.push_back(indirizzi.mid(i, n));
    return lotti;
}

} // namespace vorn
