// Steps on the login page shared by the scenarios.

// Waits until the login page has asked the game server for its version.
export async function loginPageReady(program) {
    await program.loaded();
    await program.session.waitInPage("return typeof window.$ === 'function' && $('.server_version').text() !== '';",
        { what: "the server version on the login page" });
}

// Logs in as a user granted Andar Bahar and waits for its page; `remember`
// switches Remember Me on first.
export async function logInToAndarBahar(program, username, password, options = {}) {
    await logInToGamePage(program, username, password, { ...options, page: "andarbahar/game", what: "the Andar Bahar page" });
}

// Logs in and waits for the game page whose path holds `page`.
export async function logInToGamePage(program, username, password, { remember = false, page, what = page, timeoutMs }) {
    await loginPageReady(program);
    await program.session.execute("$('#username').val(arguments[0]); $('#password').val(arguments[1]);",
        [username, password]);
    if (remember) {
        await program.session.click("#remember");
    }
    await program.session.click("#click_login");
    await program.session.waitInPage(`return location.pathname.toLowerCase().includes(${JSON.stringify(page.toLowerCase())});`,
        { timeoutMs, what: what + " after the login" });
}
