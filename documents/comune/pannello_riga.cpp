/*
 * Shows one buffer line in whichever labels a form has: the labels are collected by name, then the
 * main routine clears them, moves to the requested record and writes texts, stock figures and the
 * availability colour. Stock comes from the article or vehicle table, at the record number the
 * line itself carries, and is split by deposit when deposits are managed. Missing labels and some
 * missing fields are tolerated, so forms with different layouts can share the code. The buffer is
 * moved during the fill and put back on return. Small helpers handle the stock captions, the order
 * of the deposits and mouse clicks.
 */
#include "documents/comune/pannello_riga.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "platform/ui/bgr_color.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QStringList>

#include <initializer_list>
#include <string>

namespace vorn {

namespace {

QString quantitaPannello(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

QString percentuale(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2, .strip = true});
}

void scrivi(QLabel *l, const QString &testo)
{
    if (l)
        l->setText(testo);
}

// A field the table lacks reads as 0, so buffers with different structures can go through the same
// routine.
double numero(const Tabella &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

QString testo(const Tabella &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

// Turns a left button release on the watched widget into a call of m_f; every other event passes
// through untouched.
class Filtro_clic : public QObject
{
public:
    Filtro_clic(QObject *padre, std::function<void()> f) : QObject(padre), m_f(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton)
            return false;
        m_f();
        return true; // not again on the panel around it
    }

private:
    std::function<void()> m_f;
};

} // namespace

void Al_clic(QWidget *w, std::function<void()> f)
{
    // The widget is the filter's parent, so the filter is deleted with it. Qt runs the latest
    // filter first and this one consumes the release, so after a second call on the same widget
    // only the second f runs.
    w->installEventFilter(new Filtro_clic(w, std::move(f)));
}

Etichette_pannello_riga Etichette_pannello_riga_di(QWidget *form)
{
    Etichette_pannello_riga e;
    const auto l = [form](const char *nome) { return form->findChild<QLabel *>(QString::fromLatin1(nome)); };
    e.descrizione = l("LB_D_DESCRIZIONE");
    e.eliminato = l("LB_D_ELIMINATO");
    e.nlotto = l("LB_D_NLOTTO");
    e.sconti = l("LB_D_SCONTI");
    e.scontomedio = l("LB_D_SCONTOMEDIO");
    e.provv = l("LB_D_PROVV");
    e.ubicazione = l("LB_D_UBICAZIONE");
    e.ubicazione2 = l("LB_D_UBICAZIO_2");
    e.clasconti = l("LB_D_CLASCONTI");
    e.noteart = l("LB_D_NOTEART");
    e.merci = l("LB_D_MERCI");
    e.ordine = l("LB_D_ORDINE");
    e.riga = l("LB_D_RIGA");
    e.giacenza = l("LB_D_GIACENZA");
    e.giacenza_deposito = l("LB_D_GIAATT");
    e.giacenza_totale = l("LB_D_GIATOT");
    e.impegnato = l("LB_D_IMPEGNATO");
    e.ordinato = l("LB_D_ORDINATO");
    e.campagne = l("LB_D_QTACAM");
    e.disponibile = l("LB_D_QTADIS");
    e.pn_disponibile = form->findChild<QWidget *>(QStringLiteral("PN_QTADIS"));
    for (int i = 0; i < 5; ++i) {
        // The names count from 1 and the arrays from 0: depositi[0] is LB_D_GIAATT_1 and
        // depositi[4] is LB_D_GIAATT_5.
        const std::string n = std::to_string(i + 1);
        e.depositi[i] = l(("LB_D_GIAATT_" + n).c_str());
        e.titoli_depositi[i] = l(("LB_GIAATT_" + n).c_str());
    }
    return e;
}

// All three labels must exist: unlike the panel routines, this one does not test them for null.
void Titoli_giacenza_depositi(QLabel *giacenza, QLabel *titolo_totale, QLabel *totale, bool depositi)
{
    giacenza->setText(depositi ? QStringLiteral("Giac. Deposito") : QStringLiteral("Giacenza"));
    for (QLabel *l : {totale, titolo_totale})
        l->setVisible(depositi);
    QPalette p = totale->palette();
    p.setColor(QPalette::Window, depositi ? ui::bgrColor(15918764) : QColor(Qt::white));
    // A label does not paint its Window colour by itself, so the fill has to be switched on for
    // the colour to show.
    totale->setAutoFillBackground(true);
    totale->setPalette(p);
}

// Fills all five slots. A choice of 3 gives 3, 1, 2, 4, 5; a choice of 0 or above 32 is ignored
// and gives 1 to 5.
void Ordine_depositi_pannello(int scelto, int numero[5])
{
    int n = 0;
    if (scelto >= 1 && scelto <= 32)
        numero[n++] = scelto;
    for (int d = 1; d <= 32 && n < 5; ++d)
        if (d != scelto)
            numero[n++] = d;
}

// The captions in titoli_depositi keep their text; a fill with deposits managed rewrites them.
void Pulisci_pannello_riga(const Etichette_pannello_riga &e)
{
    for (QLabel *l :
         {e.descrizione,       e.eliminato,       e.nlotto,    e.sconti,   e.scontomedio, e.provv,      e.ubicazione,
          e.ubicazione2,       e.clasconti,       e.noteart,   e.merci,    e.ordine,      e.riga,       e.giacenza,
          e.giacenza_deposito, e.giacenza_totale, e.impegnato, e.ordinato, e.campagne,    e.disponibile})
        if (l)
            l->clear();
    for (int i = 0; i < 5; ++i)
        if (e.depositi[i])
            e.depositi[i]->clear();
}

// The result stays all zeros without a buffer, for a new line and when deposits are not managed.
Depositi_pannello Mostra_pannello_riga(const Etichette_pannello_riga &e, const Riga_pannello &r)
{
    Depositi_pannello mostrati;
    Pulisci_pannello_riga(e);
    if (!r.buffer)
        return mostrati;
    Tabella &b = *r.buffer;
    if (r.record == 0 || r.record > b.RecCount()) {
        scrivi(e.riga, QStringLiteral("Nuovo"));
        return mostrati;
    }
    // The buffer goes back where the caller had it.
    struct Ritorno
    {
        Tabella &b;
        uint32_t record;
        ~Ritorno()
        {
            // Runs on every exit after this point. A starting position outside 1..RecCount is not
            // restored, and the buffer then stays on the line shown.
            if (record >= 1 && record <= b.RecCount())
                b.Go(record);
        }
    } ritorno{b, b.RecNo()};
    b.Go(r.record);
    const double s1 = numero(b, "SCONTO1"), s2 = numero(b, "SCONTO2"), sl = numero(b, "SCONTOLIST");
    scrivi(e.eliminato, numero(b, "ELIMINATO") == 1 ? QStringLiteral("**** ELIMINATO ****") : QString());
    scrivi(e.descrizione, testo(b, "DESC"));
    scrivi(e.nlotto, testo(b, "NLOTTO"));

    // The revenue account, when the line has one.
    const int mmcc = int(numero(b, "MMCC_MERCI")), ssss = int(numero(b, "SSSS_MERCI"));
    // Both parts of the account must be above 0. With 58 and 12 the label shows "58/12" and the
    // account's name, or the not found mark when the lookup fails.
    if (r.conto && e.merci && mmcc > 0 && ssss > 0) {
        Conto_cercato merci{.mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
        const QString conto = QString::number(mmcc) + QStringLiteral("/") + QString::number(ssss);
        e.merci->setText(Trova_conto(merci) > 0 ? conto + QStringLiteral(" ") + merci.nome.trimmed()
                                                : conto + QStringLiteral(" *** INESISTENTE ***"));
    }

    const QString tipo = testo(b, "TIPO").toUpper();
    const QString codice = testo(b, "ARTICOLO");
    const int recart = int(numero(b, "RECART"));
    const uint32_t riga = r.record;
    double giacenza = 0, impegnato = 0, ordinato = 0, campagne = 0;
    // RECART is a record number in the article table for type A and in the vehicle table for type
    // M. When it is beyond the table's end, or the table is not given, the four quantities stay 0.
    if (recart > 0 && tipo == u"A" && r.articoli && uint32_t(recart) <= r.articoli->RecCount()) {
        Tabella &a = *r.articoli;
        // The article table is left on this record; only the buffer is put back.
        a.Go(uint32_t(recart));
        scrivi(e.ubicazione, testo(a, "UBICAZIONE"));
        scrivi(e.ubicazione2, testo(a, "UBICAZIO_2"));
        scrivi(e.clasconti, testo(a, "CLASCONTI"));
        giacenza = a.GetDouble("GIACENZA");
        impegnato = r.impegno_produzione ? Arrotonda(3, numero(a, "IMPE_PROD") + a.GetDouble("IMPEGNATO"))
                                         : a.GetDouble("IMPEGNATO");
        ordinato = a.GetDouble("ORDINATO");
        const QString articolo = a.GetString("CODICE");
        if (r.campagna) {
            Tabella_richiesta campadet(r.campadet, QStringLiteral("CAMPADET"));
            Quantita_in_campagna(articolo, r.data, campagne, campadet.tabella(), true);
        }
        if (r.note && e.noteart) {
            Tabella &n = *r.note;
            n.Refresh();
            n.SetOrder(1);
            // The seek key is the code in upper case at exactly 20 characters, padded with blanks
            // or cut: "ab12" becomes "AB12" and 16 blanks.
            if (n.Seek(articolo.trimmed().toUpper().leftJustified(20, u' ', true)))
                e.noteart->setText(n.GetTrimString("NOTE_A") + QStringLiteral(" ") + n.GetTrimString("NOTE_B"));
        }
    } else if (recart > 0 && tipo == u"M" && r.mezzi && uint32_t(recart) <= r.mezzi->RecCount()) {
        Tabella &m = *r.mezzi;
        m.Go(uint32_t(recart));
        giacenza = m.GetDouble("GIACENZA");
        impegnato = m.GetDouble("IMPEGNATO");
        ordinato = m.GetDouble("ORDINATO");
    }

    if (r.depositi_gestiti) {
        // Starts at zero, so the deposit labels show zero quantities when DEPOSITI cannot be
        // opened.
        double q[32] = {};
        Tabella_richiesta depositi(r.depositi, QStringLiteral("DEPOSITI"));
        if (depositi)
            Quantita_depositi(tipo, codice, *depositi.tabella(), q, true);
        Ordine_depositi_pannello(r.deposito, mostrati.numero);
        for (int i = 0; i < 5; ++i) {
            const int d = mostrati.numero[i];
            scrivi(e.depositi[i], d > 0 ? quantitaPannello(q[d - 1]) : QString());
            scrivi(e.titoli_depositi[i], d > 0 ? QStringLiteral("Giacenza Dep. ") + Numero_con_zeri(d, 2) : QString());
        }
        // A deposit outside 1..32 counts as none, which also keeps the index into q within its
        // bounds.
        const int scelto = r.deposito >= 1 && r.deposito <= 32 ? r.deposito : 0;
        scrivi(e.giacenza_deposito, quantitaPannello(scelto > 0 ? q[scelto - 1] : 0.0));
        scrivi(e.giacenza_totale, quantitaPannello(giacenza));
    } else {
        scrivi(e.giacenza_deposito, quantitaPannello(giacenza));
        if (r.totale_sempre)
            scrivi(e.giacenza_totale, quantitaPannello(giacenza));
    }
    // Makes sure the fields still to be read, such as PROVV and ORDINE, come from the line shown,
    // whatever the calls above did to the buffer's position.
    b.Go(riga);
    scrivi(e.giacenza, quantitaPannello(giacenza));
    scrivi(e.impegnato, quantitaPannello(impegnato));
    scrivi(e.ordinato, quantitaPannello(ordinato));
    scrivi(e.campagne, quantitaPannello(campagne));
    // Stock 10, ordered 5, committed 8 and campaign 2 leave 5. Rounding comes before the colour
    // test, so a tiny floating point remainder does not count as available; exactly 0 takes the
    // other colour.
    const double disponibile = Arrotonda(3, giacenza + ordinato - impegnato - campagne);
    scrivi(e.disponibile, quantitaPannello(disponibile));
    if (e.pn_disponibile) {
        QPalette p = e.pn_disponibile->palette();
        p.setColor(QPalette::Window, ui::bgrColor(disponibile > 0 ? e.colore_disponibile : e.colore_non_disponibile));
        e.pn_disponibile->setPalette(p);
    }

    QStringList sconti;
    // Zero discounts are left out: 10, 0 and 5 give two parts joined by a plus sign, and no
    // discount at all gives an empty text.
    for (double s : {s1, s2, sl})
        if (s > 0)
            sconti << percentuale(s);
    scrivi(e.sconti, sconti.join(u'+'));
    const double medio = Sconto_equivalente(s1, s2, sl);
    if (medio > 0)
        scrivi(e.scontomedio, percentuale(medio));
    scrivi(e.provv, percentuale(numero(b, "PROVV")));
    scrivi(e.riga, Numero_con_spazi(riga, 4) + QStringLiteral(" di ") + Numero_con_spazi(b.RecCount(), 4));
    const int ordine = int(numero(b, "ORDINE"));
    if (ordine > 0) {
        const QString sigla = testo(b, "SIGLAORD");
        const QDate data = b.FieldNum("DATAORD") > 0 ? b.GetDate("DATAORD") : QDate();
        scrivi(e.ordine, Numero_con_spazi(ordine, 6) + (sigla.isEmpty() ? QString() : QStringLiteral("/") + sigla) +
                             QStringLiteral(" del ") +
                             (data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    }
    return mostrati;
}

} // namespace vorn
