// Steps on the login page shared by the scenarios.

// Waits until the login page has asked the game server for its version.
export async function loginPageReady(program) {
    await program.loaded();
    await program.session.waitInPage("return typeof window.$ === 'function' && $('.server_version').text() !== '';",
        { what: "the server version on the login page" });
}

// Logs in as a user granted Andar Bahar and waits for its page; `remember`
// switches Remember Me on first.
export async function logInToAndarBahar(program, username, password, { remember = false } = {}) {
    await loginPageReady(program);
    await program.session.execute("$('#username').val(arguments[0]); $('#password').val(arguments[1]);",
        [username, password]);
    if (remember) {
        await program.session.click("#remember");
    }
    await program.session.click("#click_login");
    await program.session.waitInPage("return location.pathname.toLowerCase().includes('andarbahar/game');",
        { what: "the Andar Bahar page after the login" });
}
